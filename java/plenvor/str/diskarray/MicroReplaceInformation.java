package plenvor.str.diskarray;

/**
 * The outcome of an extended microprogram replace: bit 0 of valid when the replace is
 * done (WaitCancelreq set), bit 1 when the reboot-wait procedure comes first (ReplaceCTL set).
 */
public class MicroReplaceInformation {
    public int valid;
    public int WaitCancelreq;
    public int ReplaceCTL;

    public MicroReplaceInformation() {}
}
