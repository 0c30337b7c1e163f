package plenvor.str.diskarray;

/** The format state of one LU. */
public class LuFormatStatus {
    public int status;
    public int percent;
    public int err_code_sense_key;
    public int err_code_sense_code;

    public LuFormatStatus() {}
}
