package plenvor.str.diskarray;

/** An array's identity and limits. */
public class UnitInformation {
    public BaseInformation b_info = new BaseInformation();
    public LogicalInformation l_info = new LogicalInformation();
    public PhysicalInformation p_info = new PhysicalInformation();

    public UnitInformation() {}
}
