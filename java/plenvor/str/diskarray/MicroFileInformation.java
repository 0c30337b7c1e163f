package plenvor.str.diskarray;

/** The revision of the staged microprogram and whether it needs the reboot-wait procedure. */
public class MicroFileInformation {
    public String micro = "";
    public int valid;
    public int booting_wait;

    public MicroFileInformation() {}
}
