package plenvor.str.diskarray;

/** The option values of every platform, alternate path, failover and special mode. */
public class HGParameterList {
    public int platform_count;
    public PlatformInfo[] platinfo = new PlatformInfo[20];
    public int special_mode_count;
    public SpecialmodeInfo[] specialinfo = new SpecialmodeInfo[30];

    public HGParameterList() {
        for (int i = 0; i < platinfo.length; i++) platinfo[i] = new PlatformInfo();
        for (int i = 0; i < specialinfo.length; i++) specialinfo[i] = new SpecialmodeInfo();
    }
}
