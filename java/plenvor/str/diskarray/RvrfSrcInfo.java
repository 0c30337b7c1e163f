package plenvor.str.diskarray;

/** This array and its partner arrays. */
public class RvrfSrcInfo {
    public int self_detect_id;
    public String self_serial_no = "";
    public String self_sequence_no = "";
    public RvrfSrcArrayUnit[] arrayunit = new RvrfSrcArrayUnit[8];

    public RvrfSrcInfo() {
        for (int i = 0; i < arrayunit.length; i++) arrayunit[i] = new RvrfSrcArrayUnit();
    }
}
