package plenvor.str.diskarray;

/** The description of a RAID group to be created. */
public class CreateRaidGroup {
    public int create_mode;
    public int rgnum;
    public int level;
    public int drive_type;
    public int drive_capa;
    public int parity_hdu_count;
    public int parity_count;
    public CreateRgDrive[] rgdrv = new CreateRgDrive[450];

    public CreateRaidGroup() {
        for (int i = 0; i < rgdrv.length; i++) rgdrv[i] = new CreateRgDrive();
    }
}
