// Configuration files, the file import returning target IDs, and the parts list, one
// line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/FibrePorts.h"
#include "bridge/records/Network.h"
#include "bridge/records/PartsList.h"
#include "bridge/records/Converters.h"
#include "bridge/records/RaidLuFile.h"

#include <brelmox/admin.h>
#include <brelmox/configfiles.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

#include <cstdio>

using namespace brelmoxj;

namespace brelmoxj {
namespace shape {
// The LAN parameter list's argument is read by make_ConstiteLanInfo, which refuses
// (2817) a null object or a filename it would have to cut: a cut name would export to,
// or import from, another file.
template <>
struct Slot<In<ConstiteLanInfo>> {
    ConstiteLanInfo *rec = nullptr;
    int take(JNIEnv *, jobject) { return 0; }
    bool allocate() { return (rec = static_cast<ConstiteLanInfo *>(brelmoxj::allocate(sizeof(ConstiteLanInfo)))) != nullptr; }
    int fill(JNIEnv *env, jobject obj) { return make_ConstiteLanInfo(env, obj, rec) == 0 ? 0 : BRELMOXJ_BAD_OBJECT; }
    void release() {
        brelmoxj::release(rec, sizeof(ConstiteLanInfo));
        rec = nullptr;
    }
    ConstiteLanInfo *arg() { return rec; }
};
} // namespace shape
} // namespace brelmoxj

// Files without a session
BRELMOXJ_NATIVE(RgLuFileOutput, Nothing, UnitName, Path)
BRELMOXJ_NATIVE(SystemParamExport, Nothing, UnitName, Path, Int, Int)
BRELMOXJ_NATIVE(SystemParamImport, Nothing, UnitName, Path, Int)

// Files with a session
BRELMOXJ_NATIVE(RaidLuExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(ConfigExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(OnlineParamExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(OnlineParamImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(BootOptionExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(BootOptionImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(PartsListExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(NASLuExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(NASLuImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(iSCSICHAPUserImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(QVAuditLogExport, Nothing, UnitName, Session, Path)
// The configuration list applied to the array: whole, or the sections of a mask (the
// Java int's 32 bits, zero-extended)
BRELMOXJ_NATIVE(ConfigImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(ConfigImportEx, Nothing, UnitName, Session, Path, UInt)
// The LAN parameter list: the file name inside the record
BRELMOXJ_NATIVE(LANExport, Nothing, UnitName, Session, In<ConstiteLanInfo>)
BRELMOXJ_NATIVE(LANImport, Nothing, UnitName, Session, In<ConstiteLanInfo>)

// A file read into a record
BRELMOXJ_NATIVE(LoadQVUserLANInformation, Out<QVUserLANInformation>, UnitName, Session, Path)
BRELMOXJ_NATIVE(RaidLuImportEx, Out<RaidLUInformation>, UnitName, Session, Path)
BRELMOXJ_NATIVE(TargetIdImport, OutEach<TargetId[2]>, UnitName, Path)

// The parts list (the record cleared before the call)
BRELMOXJ_NATIVE(GetPartsList, Out<PartsList>, UnitName)

namespace {
constexpr int kPermissions = 128;
} // namespace

// Its own steps: no stdout flush; the 128 records and the count on the heap, zeroed
// (0xFFFF when they cannot be had); the count is read only on success, and one outside
// 0 to 128 is 2817 with no array; an element that cannot be built is stored as null and
// the loop goes on.
extern "C" JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1FibreInfoPermissionImport(
    JNIEnv *env, jclass, jstring unit, jstring path, jint ctl, jint port) {
    shape::Slot<UnitName> name;
    shape::Slot<Path> file;
    if (int rc = name.take(env, unit)) return errorThrow(env, rc), nullptr;
    if (int rc = file.take(env, path)) return errorThrow(env, rc), nullptr;
    const std::size_t bytes = sizeof(FibreInformationPermission) * kPermissions;
    auto *entries = static_cast<FibreInformationPermission *>(allocate(bytes));
    auto *count = static_cast<int *>(entries ? allocate(sizeof(int)) : nullptr);
    auto done = [&](jobjectArray result) {
        release(count, sizeof(int));
        release(entries, bytes);
        return result;
    };
    if (!entries || !count) return errorThrow(env, BRELMOXJ_NO_MEMORY), done(nullptr);
    int rc = QV_FibreInfoPermissionImport(name.arg(), file.arg(), ctl, port, count, entries);
    if (rc != 0) return errorThrow(env, rc), done(nullptr);
    const int n = *count;
    if (n < 0 || n > kPermissions) return errorThrow(env, BRELMOXJ_BAD_OBJECT), done(nullptr);
    const Record &rec = DeclOf<FibreInformationPermission>::get();
    Local<jclass> cls(env, find_class(env, rec.cls));
    if (!cls || !mayMakeObject(env)) return done(nullptr);
    jobjectArray array = env->NewObjectArray(n, cls.get(), nullptr);
    if (!array) return done(nullptr);
    BuildScope scope(env);
    for (int i = 0; i < n; ++i) {
        Local<jobject> element(env, buildRecord(env, rec, entries + i));
        clearPending(env);
        if (!element) continue;
        env->SetObjectArrayElement(array, i, element.get());
        clearPending(env);
    }
    return done(array);
}

namespace {
constexpr int kRaidGroups = 90;
constexpr int kLus = 4096;

// Builds elements of rec from n C records at in into array from index at on; a null
// element ends the loop (the slots from it on stay null). False when a store leaves an
// exception pending.
template <class C>
bool storeEach(JNIEnv *env, jobjectArray array, int at, const C *in, int n) {
    const Record &rec = DeclOf<C>::get();
    Local<jclass> cls(env, find_class(env, rec.cls));
    clearPending(env);
    if (!cls) return true;
    for (int i = 0; i < n; ++i) {
        Local<jobject> element(env, buildRecord(env, rec, in + i));
        if (!element) {
            clearPending(env);
            return true;
        }
        if (!storeElement(env, array, at + i, element.get())) return false;
    }
    return true;
}
} // namespace

// Its own steps: the 90 RAID groups and 4,096 LUs on the heap, zeroed (entries the file
// does not define come back as zeros); one Object[4186], the groups first, then the LUs
// at 90 + i. A null element ends its loop, the LU loop runs still.
extern "C" JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1RaidLuImport(
    JNIEnv *env, jclass, jstring unit, jstring path) {
    std::fflush(stdout);
    shape::Slot<UnitName> name;
    shape::Slot<Path> file;
    if (int rc = name.take(env, unit)) return errorThrow(env, rc), nullptr;
    if (int rc = file.take(env, path)) return errorThrow(env, rc), nullptr;
    const std::size_t rgBytes = sizeof(RaidGroup) * kRaidGroups, luBytes = sizeof(LogicalUnit) * kLus;
    auto *rg = static_cast<RaidGroup *>(allocate(rgBytes));
    if (!rg) return errorThrow(env, BRELMOXJ_NO_MEMORY), nullptr;
    auto *lu = static_cast<LogicalUnit *>(allocate(luBytes));
    auto done = [&](jobjectArray result) {
        release(lu, luBytes);
        release(rg, rgBytes);
        return result;
    };
    if (!lu) return errorThrow(env, BRELMOXJ_NO_MEMORY), done(nullptr);
    int rc = QV_RaidLuImport(name.arg(), file.arg(), rg, lu);
    if (rc != 0) return errorThrow(env, rc), done(nullptr);
    jobjectArray array = new_object_array(env, "java/lang/Object", kRaidGroups + kLus);
    if (!array) return done(nullptr);
    BuildScope scope(env);
    if (!storeEach(env, array, 0, rg, kRaidGroups) || !storeEach(env, array, kRaidGroups, lu, kLus)) {
        env->DeleteLocalRef(array);
        return errorThrow(env, BRELMOXJ_BAD_OBJECT), done(nullptr);
    }
    done(nullptr);
    std::fflush(stdout);
    return array;
}
