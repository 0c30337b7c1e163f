package plenvor.str.diskarray;

/** The maintenance LAN addresses. */
public class MainteLanInfo {
    public MainteLanInfoDetail[] current_ctl = new MainteLanInfoDetail[2];
    public MainteLanInfoDetail[] current_nnc = new MainteLanInfoDetail[4];
    public MainteIPAddress setting_ctl0 = new MainteIPAddress();

    public MainteLanInfo() {
        for (int i = 0; i < 2; i++) current_ctl[i] = new MainteLanInfoDetail();
        for (int i = 0; i < 4; i++) current_nnc[i] = new MainteLanInfoDetail();
    }
}
