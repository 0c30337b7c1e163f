package plenvor.str.diskarray;

/** The coupling list: coupling_num pairs. */
public class CouplingInfo {
    public int coupling_num;
    public CouplingLU[] coupling = new CouplingLU[4096];

    public CouplingInfo() {
        for (int i = 0; i < coupling.length; i++) coupling[i] = new CouplingLU();
    }
}
