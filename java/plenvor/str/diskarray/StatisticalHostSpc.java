package plenvor.str.diskarray;

/** Maintenance statistics: HostSpc. */
public class StatisticalHostSpc {
    public StatisticalHostSpc_Info[] port = new StatisticalHostSpc_Info[4];

    public StatisticalHostSpc() {
        for (int i = 0; i < port.length; i++) port[i] = new StatisticalHostSpc_Info();
    }
}
