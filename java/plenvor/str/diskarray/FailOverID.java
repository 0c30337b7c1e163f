package plenvor.str.diskarray;

/** One failover identifier and its name. */
public class FailOverID {
    public int failover_id;
    public byte[] failover_name = new byte[31];
    public String failover_name_str = "";

    public FailOverID() {}
}
