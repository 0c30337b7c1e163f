package plenvor.str.diskarray;

/** Maintenance statistics: HostCommand. */
public class StatisticalHostCommand {
    public StatisticalHostCommand_Info[] lu = new StatisticalHostCommand_Info[4096];

    public StatisticalHostCommand() {
        for (int i = 0; i < lu.length; i++) lu[i] = new StatisticalHostCommand_Info();
    }
}
