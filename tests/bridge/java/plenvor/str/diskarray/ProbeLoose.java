package plenvor.str.diskarray;

/** The probe record under the rule that leaves nested results unexamined. */
public class ProbeLoose extends ProbeRecord {
    public ProbeLoose() {}
}
