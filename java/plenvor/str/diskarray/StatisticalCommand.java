package plenvor.str.diskarray;

/** LU command counters: one reading of one controller. */
public class StatisticalCommand {
    public StatisticalCommand_Info[] lu = new StatisticalCommand_Info[4096];
    public QVTime mtime = new QVTime();

    public StatisticalCommand() {
        for (int i = 0; i < lu.length; i++) lu[i] = new StatisticalCommand_Info();
    }
}
