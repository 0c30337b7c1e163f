package plenvor.str.diskarray;

/** The target-ID configuration of one controller. */
public class TargetId {
    public int ctrl_flag;
    public int target_id_mode;
    public TargetConfig[] target_config = new TargetConfig[4];

    public TargetId() {
        for (int i = 0; i < target_config.length; i++) target_config[i] = new TargetConfig();
    }
}
