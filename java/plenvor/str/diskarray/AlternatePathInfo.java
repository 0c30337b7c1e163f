package plenvor.str.diskarray;

/** The failovers of one alternate path. */
public class AlternatePathInfo {
    public int alternate_path_id;
    public int failover_count;
    public FailoverInfo[] failinfo = new FailoverInfo[20];

    public AlternatePathInfo() {
        for (int i = 0; i < failinfo.length; i++) failinfo[i] = new FailoverInfo();
    }
}
