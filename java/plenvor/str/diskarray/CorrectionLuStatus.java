package plenvor.str.diskarray;

/** The parity-correction state of one LU. */
public class CorrectionLuStatus {
    public int status;
    public int percent;
    public int waiting_number;

    public CorrectionLuStatus() {}
}
