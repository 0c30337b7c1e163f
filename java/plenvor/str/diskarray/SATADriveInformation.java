package plenvor.str.diskarray;

/** The settings an array applies to its SATA drives. */
public class SATADriveInformation {
    public SweepInfo sweep_info = new SweepInfo();
    public DriveFlashInfo flash_info = new DriveFlashInfo();
    public SmartInfo smart_info = new SmartInfo();

    public SATADriveInformation() {}
}
