package plenvor.str.diskarray;

/** The unified-LU composition (newer form). */
public class IntegrationLUInfo2 {
    public int parent_count;
    public int[] parent_lu = new int[4096];
    public UniteLU2[] unite_info = new UniteLU2[4096];

    public IntegrationLUInfo2() {
        for (int i = 0; i < unite_info.length; i++) unite_info[i] = new UniteLU2();
    }
}
