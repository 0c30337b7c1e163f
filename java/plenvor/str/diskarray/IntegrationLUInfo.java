package plenvor.str.diskarray;

/** The unified-LU composition (older form), element i for LU i. */
public class IntegrationLUInfo {
    public UniteLU[] unite_info = new UniteLU[512];

    public IntegrationLUInfo() {
        for (int i = 0; i < unite_info.length; i++) unite_info[i] = new UniteLU();
    }
}
