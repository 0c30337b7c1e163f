package plenvor.str.diskarray;

/** The identifiers of every host-group parameter with their names. */
public class HGParameterID {
    public int plat_id_count;
    public PlatFormID[] platform = new PlatFormID[20];
    public int altpath_id_count;
    public AlternatePathID[] alternatepath = new AlternatePathID[20];
    public int fail_id_count;
    public FailOverID[] failover = new FailOverID[20];
    public int special_id_count;
    public SpecialModeID[] specialmode = new SpecialModeID[30];

    public HGParameterID() {
        for (int i = 0; i < platform.length; i++) platform[i] = new PlatFormID();
        for (int i = 0; i < alternatepath.length; i++) alternatepath[i] = new AlternatePathID();
        for (int i = 0; i < failover.length; i++) failover[i] = new FailOverID();
        for (int i = 0; i < specialmode.length; i++) specialmode[i] = new SpecialModeID();
    }
}
