package plenvor.str.diskarray;

/** The online system parameters, with one part per controller. */
public class OnlineSystemParam {
    public int support_index;
    public int valid_index;
    public int procom;
    public int warning_report;
    public int hit_guarantee;
    public int nx_connect;
    public int auto_reconst;
    public int force_write_through;
    public int change_lu;
    public int multi_stream;
    public int multi_stream_write;
    public int multi_stream_read;
    public int command_que;
    public int shutdown_chk1;
    public int add_bat_unit;
    public int high_seq_write;
    public int vn_io_switch;
    public int sync_cache_exe;
    public int sync_cache_inv;
    public int drv_detach;
    public String web_title = "";
    public SystemParamCtl[] ctl = new SystemParamCtl[2];

    public OnlineSystemParam() {
        for (int i = 0; i < 2; i++) ctl[i] = new SystemParamCtl();
    }
}
