package plenvor.str.diskarray;

/** The state of a BIOS transfer to one NNC. */
public class NNCBiosDownloadStatus {
    public int downloadStatus;
    public int errorInfo;

    public NNCBiosDownloadStatus() {}
}
