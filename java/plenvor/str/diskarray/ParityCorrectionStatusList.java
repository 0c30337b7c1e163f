package plenvor.str.diskarray;

/** The parity-correction state of every LU, element i for LU i. */
public class ParityCorrectionStatusList {
    public CorrectionLuStatus[] lu = new CorrectionLuStatus[4096];

    public ParityCorrectionStatusList() {
        for (int i = 0; i < lu.length; i++) lu[i] = new CorrectionLuStatus();
    }
}
