// Host groups, their options and the LU mapping, one line per native but one.
#include "bridge/kit/Shapes.h"
#include "bridge/records/HostGroups.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Host-group list
BRELMOXJ_NATIVE(GetHGList, Out<HGList>, UnitName, Session)
BRELMOXJ_NATIVE(CreateHG, Nothing, UnitName, Session, Int, Int, Int, In<HGConfig>)
BRELMOXJ_NATIVE(ChangeHG, Nothing, UnitName, Session, Int, Int, Int, In<HGConfig>)
BRELMOXJ_NATIVE(DeleteHGList, Nothing, UnitName, Session, In<DeleteHGList>)
BRELMOXJ_NATIVE(InitHGList, Nothing, UnitName, Session, In<InitHGList>)

// Host-group and port options
BRELMOXJ_NATIVE(GetHGOptionAll, Out<HGOption>, UnitName, Session)
BRELMOXJ_NATIVE(SetHGOptionAll, Nothing, UnitName, Session, In<HGOption>)
BRELMOXJ_NATIVE(GetHGOption, Out<HGOptionInfo>, UnitName, Session, Int, Int, Int)
BRELMOXJ_NATIVE(SetHGOption, Nothing, UnitName, Session, Int, Int, Int, In<HGOptionInfo>)
BRELMOXJ_NATIVE(GetPortOption, Out<PortOption>, UnitName, Session)
BRELMOXJ_NATIVE(SetPortOption, Nothing, UnitName, Session, In<PortOption>)

// LU mapping and mapping guard
BRELMOXJ_NATIVE(GetLuMappingListAll, Out<LuMapping>, UnitName, Session)
BRELMOXJ_NATIVE(SetLuMappingListAll, Nothing, UnitName, Session, In<LuMapping>)
BRELMOXJ_NATIVE(SetLuMappingList, Nothing, UnitName, Session, Int, Int, Int, Int, In<LuMappingHGInfo>)
BRELMOXJ_NATIVE(ChangeMappingMode, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE(GetMappingGuardList, Out<MappingGuardList>, UnitName, Session)
BRELMOXJ_NATIVE(SetMappingGuardList, Nothing, UnitName, Session, In<MappingGuardList>)

// Hand-written: the mapping mode and the H-LUN table of one host group come back
// together as an Object[2] {Integer mode, LuMappingHGInfo}. The frame's steps
// otherwise (the table on the heap, zeroed); an array or table that cannot be made
// returns null with the virtual machine's error pending, a mode that cannot be
// stored is 2817.
extern "C" JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetLuMappingList(
    JNIEnv *env, jclass, jstring unit, jobject session, jint ctl, jint port, jint hg) {
    std::fflush(stdout);
    shape::Slot<UnitName> name;
    shape::Slot<Session> block;
    if (int rc = name.take(env, unit)) return errorThrow(env, rc), nullptr;
    if (!block.allocate()) return errorThrow(env, BRELMOXJ_NO_MEMORY), nullptr;
    if (int rc = block.fill(env, session)) {
        block.release();
        return errorThrow(env, rc), nullptr;
    }
    auto *table = static_cast<LuMappingHGInfo *>(allocate(sizeof(LuMappingHGInfo)));
    if (!table) {
        block.release();
        return errorThrow(env, BRELMOXJ_NO_MEMORY), nullptr;
    }
    int mode = 0;
    int rc = QV_GetLuMappingList(name.arg(), block.arg(), ctl, port, hg, &mode, table);
    block.release();
    auto done = [&](jobjectArray result) {
        release(table, sizeof *table);
        return result;
    };
    if (rc != 0) return errorThrow(env, rc), done(nullptr);
    jobjectArray out = new_object_array(env, "java/lang/Object", 2);
    if (!out) return done(nullptr);
    Local<jclass> integer(env, find_class(env, "java/lang/Integer"));
    jmethodID valueOf = integer ? env->GetStaticMethodID(integer.get(), "valueOf", "(I)Ljava/lang/Integer;") : nullptr;
    Local<jobject> boxed(env, valueOf && mayMakeObject(env) ? env->CallStaticObjectMethod(integer.get(), valueOf, mode)
                                                            : nullptr);
    bool stored = boxed && !env->ExceptionCheck();
    if (stored) {
        env->SetObjectArrayElement(out, 0, boxed.get());
        stored = !env->ExceptionCheck();
    }
    if (!stored) {
        clearPending(env);
        env->DeleteLocalRef(out);
        return errorThrow(env, BRELMOXJ_BAD_OBJECT), done(nullptr);
    }
    Local<jobject> built(env, shape::buildOrLeaveError(env, DeclOf<LuMappingHGInfo>::get(), table));
    if (!built) {
        env->DeleteLocalRef(out);
        return done(nullptr);
    }
    env->SetObjectArrayElement(out, 1, built.get());
    std::fflush(stdout);
    return done(out);
}
