package plenvor.str.diskarray;

/** The option values of one failover under its alternate path and platform. */
public class FailoverInfo {
    public int failover_id;
    public HGOptionInfo hgoptinfo = new HGOptionInfo();

    public FailoverInfo() {}
}
