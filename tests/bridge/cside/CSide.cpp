// What a C caller of the real libbrelmox gets, for the JVM tests that compare a Java
// object with it: registration of a simulated array, the getters' C records as bytes,
// and the engine's reading of a Java record (the bytes the same object stands for).
#include "bridge/kit/Engine.h"
#include "bridge/records/Declared.h"

#include "brelmoxtest_CSide.h"

#include <brelmox/brelmox.h>

#include <jni.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A null jstring gives an empty string. If the JVM returns no characters, the result is also
// empty, and the characters are released only when they were obtained.
std::string text(JNIEnv *env, jstring s) {
    if (!s) return {};
    const char *c = env->GetStringUTFChars(s, nullptr);
    std::string out(c ? c : "");
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

// Searches the declared records linearly by Java class name. It gives nullptr when nothing
// matches, which build turns into a null object and read into -100.
const brelmoxj::Record *recordNamed(const std::string &cls) {
    std::size_t n = 0;
    const brelmoxj::Record *const *all = brelmoxj::declaredRecords(&n);
    for (std::size_t i = 0; i < n; ++i)
        if (cls == all[i]->cls) return all[i];
    return nullptr;
}

// A file of the home directory (BRELMOX_HOME) a test wrote.
std::string homeFile(const char *name) {
    // BRELMOX_HOME is read on every call, so a later home() call takes effect at once. When it is
    // unset the current directory "." is used. For example, a home of "/h" and "rglist.txt" give
    // "/h/rglist.txt".
    const char *home = std::getenv("BRELMOX_HOME");
    return std::string(home ? home : ".") + "/" + name;
}

using Getter = std::function<int(const char *unit, int arg, std::vector<unsigned char> &out)>;

// A getter filling one record of type R (or n of them) through the C call fn.
template <class R, class F>
Getter getter(F fn, std::size_t n = 1) {
    // On every call, out is resized to n records of R and zeroed, so any byte the C call leaves
    // alone reads back as 0. When n is 2, the two records sit end to end for the calls that fill
    // one per controller.
    return [fn, n](const char *unit, int arg, std::vector<unsigned char> &out) {
        out.assign(sizeof(R) * n, 0);
        return fn(unit, arg, reinterpret_cast<R *>(out.data()));
    };
}

const std::map<std::string, Getter> &getters() {
    // Built once on first use; its keys are the names Java passes to get and time. Where the C
    // call takes an argument, arg is forwarded, and getters whose C call takes none ignore it.
    static const std::map<std::string, Getter> table = {
        // RAID groups and logical units
        {"QV_GetRaidGroups", getter<RaidGroup>([](const char *u, int, RaidGroup *o) { return QV_GetRaidGroups(u, o); }, QV_RG_MAX)},
        {"QV_GetLogicalUnit", getter<LogicalUnit>([](const char *u, int, LogicalUnit *o) { return QV_GetLogicalUnit(u, nullptr, o); }, QV_LU_MAX)},
        {"QV_GetLogicalUnit1", getter<LogicalUnit>([](const char *u, int a, LogicalUnit *o) { return QV_GetLogicalUnit1(u, nullptr, a, o); })},
        {"QV_GetRaidGroupInformation", getter<RaidGroupInformation>([](const char *u, int, RaidGroupInformation *o) { return QV_GetRaidGroupInformation(u, nullptr, o); })},
        {"QV_GetRGAreaInformation", getter<RGAreaInformation>([](const char *u, int a, RGAreaInformation *o) { return QV_GetRGAreaInformation(u, nullptr, static_cast<unsigned>(a), o); })},
        // LU formatting, unified LUs, pools, cache-resident LUs
        {"QV_GetQuickFormatOption", getter<QuickFormatOption>([](const char *u, int, QuickFormatOption *o) { return QV_GetQuickFormatOption(u, nullptr, o); })},
        {"QV_GetParityCorrectionStatusList", getter<ParityCorrectionStatusList>([](const char *u, int, ParityCorrectionStatusList *o) { return QV_GetParityCorrectionStatusList(u, nullptr, o); })},
        {"QV_IntegrationLUInfo", getter<IntegrationLUInfo>([](const char *u, int, IntegrationLUInfo *o) { return QV_IntegrationLUInfo(u, o); })},
        {"QV_IntegrationLUInfo2", getter<IntegrationLUInfo2>([](const char *u, int, IntegrationLUInfo2 *o) { return QV_IntegrationLUInfo2(u, nullptr, o); })},
        {"QV_GetCouplingInfo", getter<CouplingInfo>([](const char *u, int, CouplingInfo *o) { return QV_GetCouplingInfo(u, nullptr, o); })},
        {"QV_GetPoolInformation", getter<PoolInfo>([](const char *u, int, PoolInfo *o) { return QV_GetPoolInformation(u, nullptr, o); })},
        {"QV_GetDMLU", getter<DMLUInformation>([](const char *u, int, DMLUInformation *o) { return QV_GetDMLU(u, nullptr, o); })},
        {"QV_GetTurboLU", getter<TurboLu>([](const char *u, int, TurboLu *o) { return QV_GetTurboLU(u, nullptr, o); })},
        // NAS node controllers
        {"QV_GetNNCLANInformation", getter<NNCLANInformation>([](const char *u, int, NNCLANInformation *o) { return QV_GetNNCLANInformation(u, nullptr, o); })},
        {"QV_GetNASSystemLU", getter<NASSystemLUAll>([](const char *u, int, NASSystemLUAll *o) { return QV_GetNASSystemLU(u, nullptr, o); })},
        {"QV_GetNASUserLU", getter<NASUserLUAll>([](const char *u, int, NASUserLUAll *o) { return QV_GetNASUserLU(u, nullptr, o); })},
        {"QV_GetNASOSStatusList", getter<NASOSStatusList>([](const char *u, int, NASOSStatusList *o) { return QV_GetNASOSStatusList(u, nullptr, o); })},
        {"QV_GetNNCUpgradeStatusList", getter<NNCUpgradeStatusList>([](const char *u, int, NNCUpgradeStatusList *o) { return QV_GetNNCUpgradeStatusList(u, nullptr, o); })},
        {"QV_GetLocalNNCBiosRevision", getter<NNCBiosRevision>([](const char *, int, NNCBiosRevision *o) { return QV_GetLocalNNCBiosRevision(o); })},
        // setup wizard: the revisions of the wizard checks; the target-ID file is
        // "tid.txt" of the home directory
        {"QV_GetWizardParam/RE500", getter<WizardParam>([](const char *u, int a, WizardParam *o) { return QV_GetWizardParam(u, "055K/A", a, o); })},
        {"QV_GetWizardParam/QV600", getter<WizardParam>([](const char *u, int a, WizardParam *o) { return QV_GetWizardParam(u, "0677/A", a, o); })},
        {"QV_GetNowWZParam", getter<NowWZParameter>([](const char *u, int a, NowWZParameter *o) { return QV_GetNowWZParam(u, a, o); })},
        {"QV_WZTargetIdImport", getter<WZTargetId>([](const char *u, int a, WZTargetId *o) {
             // Resolves the home directory the same way homeFile does. Both the record at o and
             // the one at o + 1 are handed to the import as its two outputs.
             const char *home = std::getenv("BRELMOX_HOME");
             const std::string path = std::string(home ? home : ".") + "/tid.txt";
             return QV_WZTargetIdImport(u, path.c_str(), "0553/A", a, o, o + 1);
         }, 2)},
        // performance snapshots and LU command counters: controller 0, then controller 1
        {"QV_GetPerformanceAll", getter<PerformanceAll>([](const char *u, int a, PerformanceAll *o) { return QV_GetPerformanceAll(u, nullptr, static_cast<unsigned>(a), o, o + 1); }, 2)},
        {"QV_GetPerformance", getter<StatisticalCommand>([](const char *u, int, StatisticalCommand *o) { return QV_GetPerformance(u, nullptr, o, o + 1); }, 2)},
        // the whole array in one record
        // with the zeroed session block the native passes for a null session
        {"QV_GetAllInformation", getter<ArrayAllInformation>([](const char *u, int, ArrayAllInformation *o) { QVSessionInfo s{}; return QV_GetAllInformation(u, &s, o); })},
        // Host groups, options, LU mapping, parameter tables, WWN tables, fibre ports, target IDs
        {"QV_GetHGList", getter<HGList>([](const char *u, int, HGList *o) { return QV_GetHGList(u, nullptr, o); })},
        // arg: controller << 16 | port << 8 | group; the mapping mode (an int), then the table
        {"QV_GetLuMappingList",
         [](const char *u, int a, std::vector<unsigned char> &out) {
             // The layout is the mapping mode as an int followed by one LuMappingHGInfo. For
             // example, arg 0x010203 selects controller 1, port 2 and group 3.
             out.assign(sizeof(int) + sizeof(LuMappingHGInfo), 0);
             int mode = 0;
             int rc = QV_GetLuMappingList(u, nullptr, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF, &mode,
                                          reinterpret_cast<LuMappingHGInfo *>(out.data() + sizeof(int)));
             // The mode is copied in after the call, so the first four bytes hold whatever the
             // call left there. If the call never wrote the mode, they hold 0.
             std::memcpy(out.data(), &mode, sizeof mode);
             return rc;
         }},
        {"QV_GetHGOptionAll", getter<HGOption>([](const char *u, int, HGOption *o) { return QV_GetHGOptionAll(u, nullptr, o); })},
        {"QV_GetHGParameterID", getter<HGParameterID>([](const char *u, int a, HGParameterID *o) { return QV_GetHGParameterID(u, nullptr, a, o); })},
        {"QV_GetHGParameterList", getter<HGParameterList>([](const char *u, int, HGParameterList *o) { return QV_GetHGParameterList(u, nullptr, o); })},
        {"QV_GetCommandDevice", getter<CommandDevice>([](const char *u, int, CommandDevice *o) { return QV_GetCommandDevice(u, nullptr, o); })},
        {"QV_GetWWNInformation", getter<WWNInformation>([](const char *u, int, WWNInformation *o) { return QV_GetWWNInformation(u, o); })},
        {"QV_GetFibreInformation", getter<FibreInformation>([](const char *u, int, FibreInformation *o) { return QV_GetFibreInformation(u, nullptr, &o[0], &o[1]); }, 2)},
        {"QV_GetTargetId", getter<TargetId>([](const char *u, int a, TargetId *o) { return QV_GetTargetId(u, a, &o[0], &o[1]); }, 2)},
        // iSCSI ports, iSNS servers, ping, targets, initiators and CHAP users
        {"QV_GetiSCSIPortInformation", getter<QViSCSIPortInformation>([](const char *u, int, QViSCSIPortInformation *o) { return QV_GetiSCSIPortInformation(u, nullptr, o); })},
        {"QV_GetiSNSInformation", getter<QViSNSInformation>([](const char *u, int, QViSNSInformation *o) { return QV_GetiSNSInformation(u, nullptr, o); })},
        {"QV_GetiSCSIPingStatus", getter<QViSCSIPing>([](const char *u, int, QViSCSIPing *o) { return QV_GetiSCSIPingStatus(u, nullptr, o); })},
        {"QV_GetiSCSITargetInformationAll", getter<QViSCSITargetInformationAll>([](const char *u, int, QViSCSITargetInformationAll *o) { return QV_GetiSCSITargetInformationAll(u, nullptr, o); })},
        {"QV_GetiSCSIInitiatorInformationAll", getter<QViSCSIInitiatorInformationAll>([](const char *u, int, QViSCSIInitiatorInformationAll *o) { return QV_GetiSCSIInitiatorInformationAll(u, nullptr, o); })},
        {"QV_GetiSCSILoginInitiatorInformationAll", getter<QViSCSILoginInitiatorInformationAll>([](const char *u, int, QViSCSILoginInitiatorInformationAll *o) { return QV_GetiSCSILoginInitiatorInformationAll(u, nullptr, o); })},
        {"QV_GetiSCSICHAPUserInformationAll", getter<QViSCSICHAPUserInformationAll>([](const char *u, int, QViSCSICHAPUserInformationAll *o) { return QV_GetiSCSICHAPUserInformationAll(u, nullptr, o); })},
        // Snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration
        {"QV_GetPairInformation", getter<PairInfo>([](const char *u, int, PairInfo *o) { return QV_GetPairInformation(u, nullptr, o); })},
        {"QV_GetKorrithAsyncPairInformation", getter<KorrithAsyncPairInformation>([](const char *u, int, KorrithAsyncPairInformation *o) { return QV_GetKorrithAsyncPairInformation(u, nullptr, o); })},
        {"QV_GetKorrithAsyncOption", getter<KorrithAsyncOption>([](const char *u, int, KorrithAsyncOption *o) { return QV_GetKorrithAsyncOption(u, nullptr, o); })},
        {"QV_GetRvrfSrcPath", getter<RvrfSrcInfo>([](const char *u, int, RvrfSrcInfo *o) { return QV_GetRvrfSrcPath(u, nullptr, o); })},
        {"QV_GetMestrakInformation", getter<MestrakInformation>([](const char *u, int, MestrakInformation *o) { return QV_GetMestrakInformation(u, o); })},
        {"QV_GetLuGuardInformation", getter<LuGuardInformation>([](const char *u, int, LuGuardInformation *o) { return QV_GetLuGuardInformation(u, nullptr, o); })},
        {"QV_GetLuMigrationInformation", getter<LuMigrationInformation>([](const char *u, int, LuMigrationInformation *o) { return QV_GetLuMigrationInformation(u, nullptr, o); })},
        // Unit condition and information, drives, drive settings, traces, pinned data
        {"QV_GetUnitCondition", getter<UnitCondition>([](const char *u, int a, UnitCondition *o) { return QV_GetUnitCondition(u, nullptr, a, o); })},
        {"QV_GetUnitInformation", getter<UnitInformation>([](const char *u, int, UnitInformation *o) { return QV_GetUnitInformation(u, nullptr, o); })},
        {"QV_GetUnitCTLPortKind", getter<CTLPortKind>([](const char *u, int, CTLPortKind *o) { return QV_GetUnitCTLPortKind(u, nullptr, o); })},
        {"QV_GetDriveStatus", getter<DiskDrive>([](const char *u, int, DiskDrive *o) { return QV_GetDriveStatus(u, nullptr, o); }, 450)},
        {"QV_GetDriveInformationAll", getter<DiskDriveInformation>([](const char *u, int, DiskDriveInformation *o) { return QV_GetDriveInformationAll(u, nullptr, o); }, 450)},
        {"QV_GetThreshold", getter<Threshold>([](const char *u, int, Threshold *o) { return QV_GetThreshold(u, nullptr, o); })},
        {"QV_GetSATADriveInformation", getter<SATADriveInformation>([](const char *u, int, SATADriveInformation *o) { return QV_GetSATADriveInformation(u, nullptr, o); })},
        {"QV_GetSpinDownUpInformation", getter<SpinDownUpInformation>([](const char *u, int, SpinDownUpInformation *o) { return QV_GetSpinDownUpInformation(u, nullptr, o); })},
        {"QV_GetAutoDump", getter<AutoDump>([](const char *u, int a, AutoDump *o) { return QV_GetAutoDump(u, a, o); })},
        {"QV_GetWebTrace", getter<WebTrace>([](const char *u, int, WebTrace *o) { return QV_GetWebTrace(u, nullptr, o); })},
        {"QV_GetIntegrationPinInfo", getter<PINInformation>([](const char *u, int, PINInformation *o) { return QV_GetIntegrationPinInfo(u, nullptr, o); })},
        // Configuration files read back: the lists a test wrote into the home directory
        // ("rglist.txt", "lanlist.txt", "targetid.txt", "permission.txt"; the
        // permission list's arg: ctl << 8 | port, its count first)
        {"QV_RaidLuImportEx", getter<RaidLUInformation>([](const char *u, int, RaidLUInformation *o) {
             return QV_RaidLuImportEx(u, nullptr, homeFile("rglist.txt").c_str(), o);
         })},
        {"QV_LoadQVUserLANInformation", getter<QVUserLANInformation>([](const char *u, int, QVUserLANInformation *o) {
             return QV_LoadQVUserLANInformation(u, nullptr, homeFile("lanlist.txt").c_str(), o);
         })},
        {"QV_TargetIdImport", getter<TargetId>([](const char *u, int, TargetId *o) {
             return QV_TargetIdImport(u, homeFile("targetid.txt").c_str(), o, o + 1);
         }, 2)},
        {"QV_FibreInfoPermissionImport",
         [](const char *u, int a, std::vector<unsigned char> &out) {
             // The layout is the count as an int followed by room for 128 permission records.
             out.assign(sizeof(int) + 128 * sizeof(FibreInformationPermission), 0);
             int count = 0;
             // arg packs ctl << 8 | port, so 0x0103 selects controller 1, port 3.
             int rc = QV_FibreInfoPermissionImport(u, homeFile("permission.txt").c_str(), (a >> 8) & 0xFF, a & 0xFF, &count,
                                                   reinterpret_cast<FibreInformationPermission *>(out.data() + sizeof(int)));
             std::memcpy(out.data(), &count, sizeof count);
             return rc;
         }},
        // rg[90] then lu[4096] of an "[Update]" list
        {"QV_RaidLuImport",
         [](const char *u, int, std::vector<unsigned char> &out) {
             // The 90 RAID groups come first, then the 4096 LUs, in one zeroed buffer. The LU
             // pointer starts right after the last group.
             out.assign(sizeof(RaidGroup) * QV_RG_MAX + sizeof(LogicalUnit) * QV_LU_MAX, 0);
             return QV_RaidLuImport(u, homeFile("rglist.txt").c_str(), reinterpret_cast<RaidGroup *>(out.data()),
                                    reinterpret_cast<LogicalUnit *>(out.data() + sizeof(RaidGroup) * QV_RG_MAX));
         }},
        // The parts list
        {"QV_GetPartsList", getter<PartsList>([](const char *u, int, PartsList *o) { return QV_GetPartsList(u, o); })},
        // Maintenance statistics (arg: the request)
        {"QV_GetStatisticalInformation", getter<StatisticalInformation>([](const char *u, int a, StatisticalInformation *o) { return QV_GetStatisticalInformation(u, nullptr, a, o); })},
    };
    return table;
}

// The file functions a C caller runs into a path.
using FileCall = std::function<int(const char *unit, const char *path)>;

// Maps the names Java passes to file() onto calls that write into a path.
const std::map<std::string, FileCall> &fileCalls() {
    static const std::map<std::string, FileCall> table = {
        {"QV_RaidLuExport", [](const char *u, const char *p) { return QV_RaidLuExport(u, nullptr, p); }},
        {"QV_PartsListExport", [](const char *u, const char *p) { return QV_PartsListExport(u, nullptr, p); }},
        {"QV_ConfigExport", [](const char *u, const char *p) { return QV_ConfigExport(u, nullptr, p); }},
        {"QV_RgLuFileOutput", [](const char *u, const char *p) { return QV_RgLuFileOutput(u, p); }},
        {"QV_QVAuditLogExport", [](const char *u, const char *p) { return QV_QVAuditLogExport(u, nullptr, p); }},
        {"QV_LANExport", [](const char *u, const char *p) {
             // QV_LANExport receives the path inside a zeroed record. Copying at most size - 1
             // characters keeps the last byte as the terminator, so a path longer than that is cut
             // short.
             ConstiteLanInfo info{};
             std::strncpy(info.filename, p, sizeof info.filename - 1);
             return QV_LANExport(u, nullptr, &info);
         }},
    };
    return table;
}

} // namespace

extern "C" {

// The C result of file function fn writing path (-100: no such function).
JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_file(JNIEnv *env, jclass, jstring fn, jstring unit, jstring path) {
    // The lookup is keyed on the function name converted from Java.
    auto it = fileCalls().find(text(env, fn));
    // -100 tells Java that no file function of that name exists.
    if (it == fileCalls().end()) return -100;
    // The temporaries that text() returns live until the end of this full expression, so both
    // c_str pointers stay valid for the whole call.
    return it->second(text(env, unit).c_str(), text(env, path).c_str());
}

JNIEXPORT void JNICALL Java_brelmoxtest_CSide_home(JNIEnv *env, jclass, jstring dir) {
    // Overwrites any earlier value. Every later homeFile call, and every path built from
    // BRELMOX_HOME, uses the new directory.
    setenv("BRELMOX_HOME", text(env, dir).c_str(), 1);
}

JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_addUnit(JNIEnv *env, jclass, jstring name, jint qvType, jstring ctl0,
                                                      jstring ctl1) {
    UnitParam p;
    // The whole record is zeroed first, so fields that are never set read as 0. The size - 1
    // bounds on strncpy then always leave a terminator.
    std::memset(&p, 0, sizeof p);
    std::strncpy(p.unit_name, text(env, name).c_str(), sizeof p.unit_name - 1);
    p.connect_type = QV_CONNECT_LAN;
    // qvType from Java is narrowed to the char field.
    p.qv_type = static_cast<char>(qvType);
    p.device_type = static_cast<char>(QV_DEVICE_NONE);
    p.alert = 1;
    p.unit_conf = 1;
    std::strncpy(p.ctl0, text(env, ctl0).c_str(), sizeof p.ctl0 - 1);
    std::strncpy(p.ctl1, text(env, ctl1).c_str(), sizeof p.ctl1 - 1);
    // The result of QV_UnitAdd goes straight back to Java.
    return QV_UnitAdd(&p);
}

// The C result of getter fn in the first 4 bytes (little-endian), its record(s) after.
JNIEXPORT jbyteArray JNICALL Java_brelmoxtest_CSide_get(JNIEnv *env, jclass, jstring fn, jstring unit, jint arg) {
    // An unknown getter name gives a null array rather than a result code.
    auto it = getters().find(text(env, fn));
    if (it == getters().end()) return nullptr;
    std::vector<unsigned char> out;
    // The getter sizes out itself, so the reply is as long as the records of that getter.
    int rc = it->second(text(env, unit).c_str(), arg, out);
    std::vector<unsigned char> all(4 + out.size());
    // rc is copied in the host's byte order into the first four bytes.
    std::memcpy(all.data(), &rc, 4);
    if (!out.empty()) std::memcpy(all.data() + 4, out.data(), out.size());
    // If the JVM cannot allocate the array, a is null and null is returned.
    jbyteArray a = env->NewByteArray(static_cast<jsize>(all.size()));
    if (a) env->SetByteArrayRegion(a, 0, static_cast<jsize>(all.size()), reinterpret_cast<const jbyte *>(all.data()));
    return a;
}

// setup wizard: the LU wizard's output file as a C caller writes it.
JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_luWizardOutput(JNIEnv *env, jclass, jstring unit, jstring path,
                                                             jstring contents) {
    // The contents are zero-filled to the full record size and copied up to size - 1 bytes, so the
    // last byte stays zero. For example, a 150-character text in a 100-byte record keeps 99
    // characters.
    std::vector<char> buf(sizeof(LuWZSetContents), 0);
    const std::string t = text(env, contents);
    std::memcpy(buf.data(), t.data(), t.size() < buf.size() - 1 ? t.size() : buf.size() - 1);
    return QV_LuWizardOutput(text(env, unit).c_str(), nullptr, text(env, path).c_str(),
                             reinterpret_cast<LuWZSetContents *>(buf.data()));
}

// n calls of getter fn from C (the records allocated once); the elapsed nanoseconds,
// or -1 when fn has no getter or a call fails.
JNIEXPORT jlong JNICALL Java_brelmoxtest_CSide_time(JNIEnv *env, jclass, jstring fn, jstring unit, jint arg, jint n) {
    // An unknown getter name gives -1 without timing anything.
    auto it = getters().find(text(env, fn));
    if (it == getters().end()) return -1;
    // The unit name is converted once, outside the timed loop, so the JNI conversion is not
    // counted in the result.
    const std::string u = text(env, unit);
    // out is reused across every iteration. After the first call its capacity already fits, so the
    // loop times only the zeroing and the C call.
    std::vector<unsigned char> out;
    auto t0 = std::chrono::steady_clock::now();
    for (jint i = 0; i < n; ++i)
        if (it->second(u.c_str(), arg, out) != 0) return -1;
    auto t1 = std::chrono::steady_clock::now();
    // steady_clock is monotonic, so changes to the wall clock during the run do not affect the
    // result.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

// The Java object the engine builds from the C record bytes in (null: none).
JNIEXPORT jobject JNICALL Java_brelmoxtest_CSide_build(JNIEnv *env, jclass, jstring cls, jbyteArray in) {
    const brelmoxj::Record *r = recordNamed(text(env, cls));
    // The input must be exactly the size of the record. A null array, an unknown class or any
    // other length gives a null object.
    if (!r || !in || static_cast<std::uint32_t>(env->GetArrayLength(in)) != r->size) return nullptr;
    std::vector<unsigned char> buf(r->size);
    env->GetByteArrayRegion(in, 0, static_cast<jsize>(buf.size()), reinterpret_cast<jbyte *>(buf.data()));
    // buildRecord turns the checked bytes into the Java object of that record.
    return brelmoxj::buildRecord(env, *r, buf.data());
}

// The engine's result for obj (its bytes in out, which has the record's size).
JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_read(JNIEnv *env, jclass, jstring cls, jobject obj, jbyteArray out) {
    const brelmoxj::Record *r = recordNamed(text(env, cls));
    // -100 covers an unknown class, a null out array, or an out array that is not exactly the
    // record's size.
    if (!r || !out || static_cast<std::uint32_t>(env->GetArrayLength(out)) != r->size) return -100;
    // The reader writes over out's bytes: what it leaves alone (padding) keeps them.
    std::vector<unsigned char> buf(r->size);
    // out's current bytes are loaded first, so any byte the reader does not write comes back
    // unchanged.
    env->GetByteArrayRegion(out, 0, static_cast<jsize>(buf.size()), reinterpret_cast<jbyte *>(buf.data()));
    brelmoxj::Reading reading;
    int rc = brelmoxj::readRecord(env, *r, obj, buf.data(), reading);
    // The bytes are written back even when readRecord fails, so Java sees whatever was written
    // before the failure.
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(buf.size()), reinterpret_cast<const jbyte *>(buf.data()));
    // A non-zero reader result is returned as it is. Otherwise, a gap noted in the reading turns
    // success into -2.
    return rc != 0 ? rc : reading.gap ? -2 : 0;
}

// ---- performance reports: the C caller's request from record bytes
namespace {
// A null array gives an empty vector. Otherwise every byte is copied.
std::vector<unsigned char> bytesOf(JNIEnv *env, jbyteArray a) {
    std::vector<unsigned char> out(a ? static_cast<std::size_t>(env->GetArrayLength(a)) : 0);
    if (!out.empty()) env->GetByteArrayRegion(a, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte *>(out.data()));
    return out;
}
} // namespace

// QV_PerformanceOutputAll (ex false) or QV_PerformanceOutputAllEx (ex true) of a C
// caller: snapshots holds the four PerformanceAll records in request order, selection
// the selection bytes (one, or one per controller), ctl the two controller bytes.
JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_outputReport(JNIEnv *env, jclass, jboolean ex, jstring unit,
                                                           jbyteArray ctl, jbyteArray snapshots, jbyteArray selection,
                                                           jstring path, jint count, jint mode) {
    std::vector<unsigned char> snaps = bytesOf(env, snapshots), sel = bytesOf(env, selection), c = bytesOf(env, ctl);
    // Exactly four PerformanceAll records and two controller bytes are required, or the call
    // returns -100.
    if (snaps.size() != 4 * sizeof(PerformanceAll) || c.size() != 2) return -100;
    // Request order: recs[0] and recs[1] are the earlier and later readings of controller 0, and
    // recs[2] and recs[3] those of controller 1.
    auto *recs = reinterpret_cast<PerformanceAll *>(snaps.data());
    std::string file = text(env, path);
    if (ex) {
        // The Ex form needs two selection records, one for each controller.
        if (sel.size() != 2 * sizeof(PerformanceOutputSpecifyInfo)) return -100;
        // The record sits in a zeroed vector, so any field not assigned below is 0.
        std::vector<unsigned char> buf(sizeof(PerformanceOutputInfoEx));
        auto *info = reinterpret_cast<PerformanceOutputInfoEx *>(buf.data());
        std::memcpy(info->ctl, c.data(), 2);
        info->preinfo0 = recs;
        info->afterinfo0 = recs + 1;
        info->preinfo1 = recs + 2;
        info->afterinfo1 = recs + 3;
        std::memcpy(info->specifyinfo, sel.data(), sel.size());
        // The filename points into file, which lives until this function returns, so it stays
        // valid for the whole library call.
        info->filename = &file[0];
        info->count = count;
        info->mode = mode;
        return QV_PerformanceOutputAllEx(text(env, unit).c_str(), nullptr, info);
    }
    // The plain form takes a single selection record, and that record is copied into port.
    if (sel.size() != sizeof(PerformanceOutputSpecifyInfo)) return -100;
    std::vector<unsigned char> buf(sizeof(PerformanceOutputInfo));
    auto *info = reinterpret_cast<PerformanceOutputInfo *>(buf.data());
    std::memcpy(info->ctl, c.data(), 2);
    info->preinfo0 = recs;
    info->afterinfo0 = recs + 1;
    info->preinfo1 = recs + 2;
    info->afterinfo1 = recs + 3;
    std::memcpy(info->port, sel.data(), sel.size());
    info->filename = &file[0];
    info->count = count;
    info->mode = mode;
    // Unlike the Ex form, QV_PerformanceOutputAll takes no session.
    return QV_PerformanceOutputAll(text(env, unit).c_str(), info);
}

JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_outputSkip(JNIEnv *env, jclass, jstring path, jint count, jint mode,
                                                         jbyteArray time) {
    std::vector<unsigned char> t = bytesOf(env, time);
    // The time must be exactly one QVTime record, or the call returns -100.
    if (t.size() != sizeof(QVTime)) return -100;
    QVTime tm;
    // The bytes are copied into a local so the record can be passed by value.
    std::memcpy(&tm, t.data(), sizeof tm);
    return QV_PerformanceOutputSkip(text(env, path).c_str(), count, mode, tm);
}
// ---- end of performance reports

// ---- performance graph data, sample store, CSV export: the C caller's calls from record bytes
namespace {
// The reply is four bytes of rc followed by n bytes of the record. With n at 0 it holds only the
// result, and a failed allocation gives null.
jbyteArray withResult(JNIEnv *env, int rc, const void *rec, std::size_t n) {
    jbyteArray out = env->NewByteArray(static_cast<jsize>(4 + n));
    if (!out) return nullptr;
    env->SetByteArrayRegion(out, 0, 4, reinterpret_cast<const jbyte *>(&rc));
    if (n) env->SetByteArrayRegion(out, 4, static_cast<jsize>(n), static_cast<const jbyte *>(rec));
    return out;
}
// A null jstring becomes a null directory rather than an empty string. Otherwise the pointer aims
// into s, which must outlive the call; the callers keep it as their local d.
const char *dirOf(const std::string &s, jstring j) { return j ? s.c_str() : nullptr; }
} // namespace

// QV_PerformanceOutputGraphInfo of the four snapshots in request order: the result,
// then both graphs.
JNIEXPORT jbyteArray JNICALL Java_brelmoxtest_CSide_graph(JNIEnv *env, jclass, jstring unit, jbyteArray snapshots) {
    std::vector<unsigned char> snaps = bytesOf(env, snapshots);
    // Exactly four snapshots are required; any other size gives null.
    if (snaps.size() != 4 * sizeof(PerformanceAll)) return nullptr;
    auto *recs = reinterpret_cast<PerformanceAll *>(snaps.data());
    // The request is built in snapshot order: before and after for controller 0, then before and
    // after for controller 1.
    PerformanceOutputGraphInfo request{recs, recs + 1, recs + 2, recs + 3};
    // Both graph records start zeroed, and info points the library at them.
    std::vector<unsigned char> graphs(2 * sizeof(PerformanceCollectGraph));
    auto *g = reinterpret_cast<PerformanceCollectGraph *>(graphs.data());
    PerformanceCollectGraphInfo info{{g, g + 1}};
    int rc = QV_PerformanceOutputGraphInfo(text(env, unit).c_str(), nullptr, &request, &info);
    // The result and both graphs are returned even when the call fails.
    return withResult(env, rc, graphs.data(), graphs.size());
}

JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_storeInitialize(JNIEnv *env, jclass, jstring dir, jbyteArray mng) {
    std::vector<unsigned char> m = bytesOf(env, mng);
    // The management record must be exactly one PerformanceMngInfo. The library receives a pointer
    // into this local copy, and nothing is written back to Java.
    if (m.size() != sizeof(PerformanceMngInfo)) return -100;
    std::string d = text(env, dir);
    return QV_PerformanceDataInitialize(nullptr, dirOf(d, dir), reinterpret_cast<PerformanceMngInfo *>(m.data()));
}

JNIEXPORT jint JNICALL Java_brelmoxtest_CSide_storeOutput(JNIEnv *env, jclass, jstring dir, jbyteArray graphs) {
    std::vector<unsigned char> b = bytesOf(env, graphs);
    // Exactly two graph records, one per controller, are required.
    if (b.size() != 2 * sizeof(PerformanceCollectGraph)) return -100;
    auto *g = reinterpret_cast<PerformanceCollectGraph *>(b.data());
    PerformanceCollectGraphInfo info{{g, g + 1}};
    std::string d = text(env, dir);
    return QV_PerformanceDataOutput(dirOf(d, dir), &info);
}

JNIEXPORT jbyteArray JNICALL Java_brelmoxtest_CSide_storeManagement(JNIEnv *env, jclass, jstring dir) {
    PerformanceMngInfo m;
    // The record is zeroed, so a read that fails or leaves fields untouched returns zeros.
    std::memset(&m, 0, sizeof m);
    std::string d = text(env, dir);
    int rc = QV_PerformanceInputMngFile(dirOf(d, dir), &m);
    return withResult(env, rc, &m, sizeof m);
}

// QV_GetPerformanceCSVNum (dirname null: the count) or QV_PerformanceOutputCSV: the
// result, then the count.
JNIEXPORT jintArray JNICALL Java_brelmoxtest_CSide_csv(JNIEnv *env, jclass, jstring dir, jbyteArray request,
                                                      jstring dirname) {
    std::vector<unsigned char> b = bytesOf(env, request);
    // The request carries only the bytes in front of dirname. The pointer field itself is set here
    // and never taken from Java.
    if (b.size() != offsetof(PerformanceCSVInfo, dirname)) return nullptr;
    PerformanceCSVInfo info;
    // Zeroing leaves dirname null for the count call.
    std::memset(&info, 0, sizeof info);
    std::memcpy(&info, b.data(), b.size());
    // out holds the output directory for as long as info.dirname points into it.
    std::string d = text(env, dir), out = text(env, dirname);
    unsigned int count = 0;
    int rc;
    // A non-null dirname selects the CSV output. Without one, the call asks for the count.
    if (dirname) {
        info.dirname = out.c_str();
        rc = QV_PerformanceOutputCSV(dirOf(d, dir), &info);
    } else {
        rc = QV_GetPerformanceCSVNum(dirOf(d, dir), &info, &count);
    }
    // count stays 0 on the output path, since only the count call fills it.
    jint result[2] = {rc, static_cast<jint>(count)};
    jintArray a = env->NewIntArray(2);
    if (a) env->SetIntArrayRegion(a, 0, 2, result);
    return a;
}
// ---- end of performance graph data

// ---- bridge benchmark on a simulated array: n calls of a row's library function from C
// with the arguments its native would pass (the elapsed nanoseconds; -1 for an unknown
// row, -2 - i when call i failed).
JNIEXPORT jlong JNICALL Java_brelmoxtest_CSide_loop(JNIEnv *env, jclass, jstring name, jstring unitName, jint n) {
    const std::string row = text(env, name), unitText = text(env, unitName);
    const char *unit = unitText.c_str();
    // The statics are zero-initialized once and persist across calls. A row therefore reuses what
    // an earlier call left in param, boot or session.
    static UnitParam param;
    static GUIInitialize gui;
    static QVSessionInfo session;
    static BootOption boot;
    static ExProgramInfo program;
    // One buffer is sized to the larger of a PrefetchTuning record and two PerformanceAll records,
    // so either row can use it.
    static std::vector<unsigned char> big(sizeof(PrefetchTuning) > 2 * sizeof(PerformanceAll) ? sizeof(PrefetchTuning)
                                                                                              : 2 * sizeof(PerformanceAll));
    auto *perf = reinterpret_cast<PerformanceAll *>(big.data());
    // the whole array in one record
    static std::vector<unsigned char> whole(sizeof(ArrayAllInformation));
    // microprogram staging: the delivery ArrayBench puts in the home directory
    const char *home = std::getenv("BRELMOX_HOME");
    // The delivery path is resolved from BRELMOX_HOME, falling back to "." when it is unset.
    const std::string delivery = std::string(home ? home : ".") + "/delivery/disk01";
    int value = 0;
    // UnitChange and SetBootOption first read the values they will write back, outside the timing.
    // A failed read returns -2.
    if (row == "UnitChange" && QV_GetUnitParam(unit, &param) != 0) return -2;
    if (row == "SetBootOption" && QV_GetBootOption(unit, &session, &boot) != 0) return -2;
    // performance graph data: two readings of both controllers, the later one 10 seconds on
    static std::vector<PerformanceAll> readings;
    static std::vector<PerformanceCollectGraph> graphs;
    // Both stay zeroed for every other row, which never uses them.
    PerformanceOutputGraphInfo graphRequest{};
    PerformanceCollectGraphInfo graphInfo{};
    if (row == "PerformanceOutputGraphInfo") {
        // Made in place: a record this large as a temporary would overrun the thread's stack.
        readings.clear();
        readings.resize(4);
        graphs.clear();
        graphs.resize(2);
        PerformanceAll *r = readings.data();
        // The first call fills r[0] and r[2] and the second fills r[1] and r[3]. Each call yields
        // one record per controller, so the request order comes out as before and after for
        // controller 0, then before and after for controller 1.
        if (QV_GetPerformanceAll(unit, &session, 0x0F70007Fu, &r[0], &r[2]) != 0 ||
            QV_GetPerformanceAll(unit, &session, 0x0F70007Fu, &r[1], &r[3]) != 0)
            return -2;
        // The later readings are moved ten seconds on, which gives the graph an interval even
        // though both reads happen back to back.
        r[1].mtime.tm_sec += 10;
        r[3].mtime.tm_sec += 10;
        graphRequest = {&r[0], &r[1], &r[2], &r[3]};
        graphInfo = {{&graphs[0], &graphs[1]}};
    }
    // Timing starts only after all the preparation above.
    auto t0 = std::chrono::steady_clock::now();
    // With n at 0 the loop never runs, so even an unknown row returns the elapsed time rather than
    // -1. Otherwise an unknown row returns -1 on the first pass.
    for (jint i = 0; i < n; ++i) {
        // rc starts at -1 and is replaced by the result of the matched row.
        int rc = -1;
        // registry, home files and sessions
        if (row == "GetUnitParam") rc = QV_GetUnitParam(unit, &param);
        else if (row == "UnitChange") rc = QV_UnitChange(unit, &param);
        else if (row == "GUIInitialize") rc = QV_GUIInitialize(&gui);
        else if (row == "ExistFile") rc = QV_ExistFile("/tmp/x", &value);
        else if (row == "JavaVersionCheck") rc = QV_JavaVersionCheck("17.0.9");
        else if (row == "EnvironmentCheck") rc = QV_EnvironmentCheck();
        else if (row == "KeepSession") rc = QV_KeepSession(unit, &session);
        // system settings
        else if (row == "GetBootOption") rc = QV_GetBootOption(unit, &session, &boot);
        else if (row == "SetBootOption") rc = QV_SetBootOption(unit, &session, &boot);
        else if (row == "GetPrefetchTuning") rc = QV_GetPrefetchTuning(unit, &session, reinterpret_cast<PrefetchTuning *>(big.data()));
        // alerts
        else if (row == "GetExProgramInfo") rc = QV_GetExProgramInfo(&program);
        else if (row == "GetAlertInterval") rc = QV_GetAlertInterval(&value);
        else if (row == "DelMailAppendInfo") rc = QV_DelMailAppendInfo(unit);
        else if (row == "SetMailAppendInfo") rc = QV_SetMailAppendInfo(unit, "text");
        else if (row == "AlertCheck") rc = QV_AlertCheck(unit, &session, 0, &value);
        // performance snapshots
        else if (row == "GetPerformanceAll") rc = QV_GetPerformanceAll(unit, &session, 0x0F70007Fu, perf, perf + 1);
        // performance graph data
        else if (row == "PerformanceOutputGraphInfo") rc = QV_PerformanceOutputGraphInfo(unit, &session, &graphRequest, &graphInfo);
        // microprogram staging
        else if (row == "MicroFileConcat2") rc = QV_MicroFileConcat2(unit, &session, delivery.c_str());
        // the whole array in one record
        else if (row == "GetAllInformation") rc = QV_GetAllInformation(unit, &session, reinterpret_cast<ArrayAllInformation *>(whole.data()));
        else return -1;
        // Both 0 and 256 count as success. Any other result stops the run and reports which call
        // failed, so a failure on call i = 2 gives -4.
        if (rc != 0 && rc != 256) return -2 - i;
    }
    auto t1 = std::chrono::steady_clock::now();
    // The elapsed time of all n calls is returned in nanoseconds.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}
// ---- end of bridge benchmark
}

