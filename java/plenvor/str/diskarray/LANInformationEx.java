package plenvor.str.diskarray;

/** The extended LAN settings of both controllers. */
public class LANInformationEx {
    public LanDetail[] ctl = new LanDetail[2];

    public LANInformationEx() {
        for (int i = 0; i < 2; i++) ctl[i] = new LanDetail();
    }
}
