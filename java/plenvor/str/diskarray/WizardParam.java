package plenvor.str.diskarray;

/** The complete initial-setup parameters; every two-element array is indexed by controller. */
public class WizardParam {
    public int fd_backup;
    public WZDualConfig dual_conf = new WZDualConfig();
    public WZDriveCapacity drive_capacity = new WZDriveCapacity();
    public WZOption option = new WZOption();
    public WZEnhancedOption e_option = new WZEnhancedOption();
    public WZEnhancedOption e_option2 = new WZEnhancedOption();
    public WZTargetId[] target_id = {new WZTargetId(), new WZTargetId()};
    public WZModeParam mode_param = new WZModeParam();
    public WZInquiry inquiry = new WZInquiry();
    public WZPortType[] port_type = {new WZPortType(), new WZPortType()};
    public WZRomResponse[] rom_response = {new WZRomResponse(), new WZRomResponse()};
    public WZControllerOption[] ctl_opt = {new WZControllerOption(), new WZControllerOption()};
    public WZLanConfig[] lan_conf = {new WZLanConfig(), new WZLanConfig()};
    public WZSyncControl[] sync_control = {new WZSyncControl(), new WZSyncControl()};

    public WizardParam() {}
}
