package plenvor.str.diskarray;

/** Maintenance statistics: CommandStatus. */
public class StatisticalCommandStatus {
    public StatisticalCommandStatus_Info[] lu = new StatisticalCommandStatus_Info[4096];

    public StatisticalCommandStatus() {
        for (int i = 0; i < lu.length; i++) lu[i] = new StatisticalCommandStatus_Info();
    }
}
