package plenvor.str.diskarray;

/** The LUs assigned to the system volumes of one NNC. */
public class NASSystemLU {
    public int systemDisk;
    public int dumpVolume;
    public int otherSystemDisk;
    public int otherDumpVolume;
    public int nasCommandDevice;
    public int nasCommandDevice2;
    public int dumpWork;
    public int systemVolume;
    public int volumeBackup1;
    public int volumeBackup2;

    public NASSystemLU() {}
}
