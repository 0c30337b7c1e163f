package plenvor.str.diskarray;

/** One connector of a fibre-channel port. */
public class FibreInformationConnector {
    public int topology_ref;

    public FibreInformationConnector() {}
}
