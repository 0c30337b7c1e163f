package plenvor.str.diskarray;

/** The automatic enclosure firmware download mode. */
public class ENCDownloadOption {
    public int auto_download_mode;

    public ENCDownloadOption() {}
}
