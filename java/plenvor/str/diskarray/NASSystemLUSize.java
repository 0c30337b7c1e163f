package plenvor.str.diskarray;

/** The minimum size of each system volume. */
public class NASSystemLUSize {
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

    public NASSystemLUSize() {}
}
