package plenvor.str.diskarray;

/** The wizard's target-ID table of one controller, by port. */
public class WZTargetId {
    public int ctrl_flag;
    public int target_id_mode;
    public WZTargetConfig[] target_config = new WZTargetConfig[4];

    public WZTargetId() {
        for (int i = 0; i < target_config.length; i++) target_config[i] = new WZTargetConfig();
    }
}
