package plenvor.str.diskarray;

/** A drive-error limit record of an application built against an older class: no limit_drive_port. */
public class StatisticalDriveError_LimitInfo {
    public int limit_had_rec;
    public int limit_had_urec;
    public int limit_med_rec;
    public int limit_med_urec;
    public int limit_rw_rec;
    public int limit_rw_urec;
    public int limit_drive_rec;
    public int limit_drive_urec;
    public int limit_crhd_rec;
    public int limit_crhd_urec;
    public int limit_scsi_rec;
    public int limit_scsi_urec;
    public int limit_ov_corerr;
    public int limit_ov_ucorerr;

    public StatisticalDriveError_LimitInfo() {}
}
