package plenvor.str.diskarray;

/** The maintenance statistics of both controllers, each category element i for controller i. */
public class StatisticalInformation {
    public StatisticalController[] controller = new StatisticalController[2];
    public StatisticalHostCommand[] h_command = new StatisticalHostCommand[2];
    public StatisticalHostCommand[] h_command_unite = new StatisticalHostCommand[2];
    public StatisticalCommandStatus[] com_status = new StatisticalCommandStatus[2];
    public StatisticalCommandStatus[] com_status_unite = new StatisticalCommandStatus[2];
    public StatisticalCache[] cache = new StatisticalCache[2];
    public StatisticalWriteAfter[] writeafter = new StatisticalWriteAfter[2];
    public StatisticalDriveRestoration[] drive_rest = new StatisticalDriveRestoration[2];
    public StatisticalCacheMemory[] cache_mem = new StatisticalCacheMemory[2];
    public StatisticalDrive[] drive = new StatisticalDrive[2];
    public StatisticalHostSpc[] h_spc = new StatisticalHostSpc[2];
    public StatisticalDriveSpc[] d_spc = new StatisticalDriveSpc[2];
    public StatisticalDriveFpc[] d_fpc = new StatisticalDriveFpc[2];
    public StatisticalDriveDma[] d_dma = new StatisticalDriveDma[2];
    public StatisticalHostDma[] h_dma = new StatisticalHostDma[2];
    public StatisticalHontai[] hontai = new StatisticalHontai[2];
    public StatisticalShuuhen[] shuuhen = new StatisticalShuuhen[2];
    public StatisticalDual[] dual = new StatisticalDual[2];
    public StatisticalFibre[] fibre = new StatisticalFibre[2];
    public StatisticalUnit[] unit = new StatisticalUnit[2];
    public StatisticalDriveError[] drive_err = new StatisticalDriveError[2];

    public StatisticalInformation() {
        for (int i = 0; i < controller.length; i++) controller[i] = new StatisticalController();
        for (int i = 0; i < h_command.length; i++) h_command[i] = new StatisticalHostCommand();
        for (int i = 0; i < h_command_unite.length; i++) h_command_unite[i] = new StatisticalHostCommand();
        for (int i = 0; i < com_status.length; i++) com_status[i] = new StatisticalCommandStatus();
        for (int i = 0; i < com_status_unite.length; i++) com_status_unite[i] = new StatisticalCommandStatus();
        for (int i = 0; i < cache.length; i++) cache[i] = new StatisticalCache();
        for (int i = 0; i < writeafter.length; i++) writeafter[i] = new StatisticalWriteAfter();
        for (int i = 0; i < drive_rest.length; i++) drive_rest[i] = new StatisticalDriveRestoration();
        for (int i = 0; i < cache_mem.length; i++) cache_mem[i] = new StatisticalCacheMemory();
        for (int i = 0; i < drive.length; i++) drive[i] = new StatisticalDrive();
        for (int i = 0; i < h_spc.length; i++) h_spc[i] = new StatisticalHostSpc();
        for (int i = 0; i < d_spc.length; i++) d_spc[i] = new StatisticalDriveSpc();
        for (int i = 0; i < d_fpc.length; i++) d_fpc[i] = new StatisticalDriveFpc();
        for (int i = 0; i < d_dma.length; i++) d_dma[i] = new StatisticalDriveDma();
        for (int i = 0; i < h_dma.length; i++) h_dma[i] = new StatisticalHostDma();
        for (int i = 0; i < hontai.length; i++) hontai[i] = new StatisticalHontai();
        for (int i = 0; i < shuuhen.length; i++) shuuhen[i] = new StatisticalShuuhen();
        for (int i = 0; i < dual.length; i++) dual[i] = new StatisticalDual();
        for (int i = 0; i < fibre.length; i++) fibre[i] = new StatisticalFibre();
        for (int i = 0; i < unit.length; i++) unit[i] = new StatisticalUnit();
        for (int i = 0; i < drive_err.length; i++) drive_err[i] = new StatisticalDriveError();
    }
}
