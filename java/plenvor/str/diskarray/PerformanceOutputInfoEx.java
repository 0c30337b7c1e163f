package plenvor.str.diskarray;

/** The request of a snapshot text report of the QV700 family: a selection per controller. */
public class PerformanceOutputInfoEx {
    public byte[] ctl = new byte[2];
    public PerformanceAll preinfo0 = new PerformanceAll();
    public PerformanceAll afterinfo0 = new PerformanceAll();
    public PerformanceAll preinfo1 = new PerformanceAll();
    public PerformanceAll afterinfo1 = new PerformanceAll();
    public PerformanceOutputSpecifyInfo[] specifyinfo = new PerformanceOutputSpecifyInfo[2];
    public String filename = "";
    public int count;
    public int mode;
    public int file_fmt_mode;

    public PerformanceOutputInfoEx() {
        for (int i = 0; i < specifyinfo.length; i++) specifyinfo[i] = new PerformanceOutputSpecifyInfo();
    }
}
