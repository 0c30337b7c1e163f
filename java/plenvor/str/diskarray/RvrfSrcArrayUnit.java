package plenvor.str.diskarray;

/** A partner array and the paths to it. */
public class RvrfSrcArrayUnit {
    public int valid;
    public int mode;
    public int other_detect_id;
    public String other_serial_no = "";
    public String other_sequence_no = "";
    public RvrfSrcPath[] path = new RvrfSrcPath[2];
    public int timeout_valid;
    public int timeout;

    public RvrfSrcArrayUnit() {
        for (int i = 0; i < path.length; i++) path[i] = new RvrfSrcPath();
    }
}
