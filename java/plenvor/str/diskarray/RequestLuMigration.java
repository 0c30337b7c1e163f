package plenvor.str.diskarray;

/** A migration request. */
public class RequestLuMigration {
    public int request_pair_count;
    public int owner_id;
    public LuMigrationRequestPairInfo[] lu = new LuMigrationRequestPairInfo[2047];

    public RequestLuMigration() {
        for (int i = 0; i < lu.length; i++) lu[i] = new LuMigrationRequestPairInfo();
    }
}
