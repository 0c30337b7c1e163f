package plenvor.str.diskarray;

/** The external program started on an alert. */
public class ExProgramInfo {
    public int on_off;
    public int exec_mode;
    public String program_name = "";

    public ExProgramInfo() {}
}
