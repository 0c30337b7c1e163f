package plenvor.str.diskarray;

/** Performance snapshot: the controller's processor (times as high and low words). */
public class ProcessorAll_Info {
    public int valid;
    public int support;
    public int all_opr_time_h;
    public int all_opr_time_l;
    public int special_job_time_h;
    public int special_job_time_l;
    public int job_io_time_h;
    public int job_io_time_l;
    public int io_special_time_h;
    public int io_special_time_l;
    public int host_interrup_time_h;
    public int host_interrup_time_l;
    public int drive_interrup_time_h;
    public int drive_interrup_time_l;
    public int drr_interrup_time_h;
    public int drr_interrup_time_l;
    public int hostio_stop_time_h;
    public int hostio_stop_time_l;

    public ProcessorAll_Info() {}
}
