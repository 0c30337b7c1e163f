package plenvor.str.diskarray;

/** One entry of the format status list. */
public class FormatStatus {
    public int entry;
    public int status;
    public int percent;
    public int err_code_sense_key;
    public int err_code_sense_code;

    public FormatStatus() {}
}
