// The converter classes the remote-copy factories build for each model and
// device type (other subsystems build them on records of their own), and
// the units they refuse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/copy/KorrithConverters.h"
#include "features/copy/RemoteDeviceInfoConverter.h"
#include "features/copy/RvrfConverters.h"
#include "tests/remotecopy/RemoteCopyPages.h"

namespace {

namespace variants = testsupport::volumes;

// Checks which converter class each of five factory create calls returns on one QV700 unit, or
// that the call throws MemoryAllocationError. The unit's QV type and device type are rewritten for
// each row. The rows give the expected class for each factory. classOf takes ownership of each
// returned converter and reduces its dynamic type name to the class name, so rows compare as plain
// strings. The records handed to the factories are built once and shared by all rows.
class ConverterFactoryTest : public testsupport::VolumeArrayTest {};

// Returns the class name of the object conv points to. For a mangled name such as
// "23ReferRvrfConverterQV700", find_first_not_of skips the length digits and leaves
// "ReferRvrfConverterQV700".
template <typename Made>
std::string classOf(Made *conv) {
    // Owning conv here frees every converter the test creates once its name has been taken.
    std::unique_ptr<Made> owned(conv);
    const std::string name = typeid(*owned).name();
    // Mangled names end with the class name.
    return name.substr(name.find_first_not_of("0123456789"));
}

TEST_F(ConverterFactoryTest, ClassesByModel) {
    startVariant(variants::kQV700);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    std::unique_ptr<KorrithAsyncPairInformation> async(new KorrithAsyncPairInformation);
    KorrithAsyncOption option = {};
    RvrfSrcInfo paths;
    RvrfSrcArrayUnit partner = {};
    RemoteDeviceInformation device = {};

    // One expected class per factory. A null async, option or remote field means that factory
    // throws for the row's type and device. Refer and set have a class in every row.
    struct Row {
        int type;
        int device;
        const char *async;  // nullptr: refused
        const char *option;
        const char *refer;
        const char *set;
        const char *remote;
    };
    // Type 4 picks the pair converter by device: 0 gives the base QV700 class, 1 the H class, 2
    // and 4 the S class, and 3 none. Type 3 refuses both Korrith factories and uses QV600 classes.
    // Type 2 uses the plain Rvrf classes and refuses the remote-device factory.
    const Row rows[] = {
        {4, 0, "KorrithAsyncPairInformationConverterQV700", "KorrithAsyncOptionConverterQV700",
         "ReferRvrfConverterQV700", "SetRvrfConverterQV700", "RemoteDeviceInfoConverterQV700"},
        {4, 1, "KorrithAsyncPairInformationConverterQV700H", "KorrithAsyncOptionConverterQV700",
         "ReferRvrfConverterQV700", "SetRvrfConverterQV700", "RemoteDeviceInfoConverterQV700"},
        {4, 2, "KorrithAsyncPairInformationConverterQV700S", "KorrithAsyncOptionConverterQV700",
         "ReferRvrfConverterQV700", "SetRvrfConverterQV700", "RemoteDeviceInfoConverterQV700"},
        {4, 3, nullptr, "KorrithAsyncOptionConverterQV700", "ReferRvrfConverterQV700",
         "SetRvrfConverterQV700", "RemoteDeviceInfoConverterQV700"},
        {4, 4, "KorrithAsyncPairInformationConverterQV700S", "KorrithAsyncOptionConverterQV700",
         "ReferRvrfConverterQV700", "SetRvrfConverterQV700", "RemoteDeviceInfoConverterQV700"},
        {3, 0, nullptr, nullptr, "ReferRvrfConverterQV600", "SetRvrfConverterQV600",
         "RemoteDeviceInfoConverterQV600"},
        {2, 0, nullptr, nullptr, "ReferRvrfConverter", "SetRvrfConverter", nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type) + " device " + std::to_string(r.device));
        // Both fields are set on every row, so no row depends on the one before it.
        unit->setQVType(r.type);
        unit->setDeviceType(r.device);
        if (r.async != nullptr) {
            EXPECT_EQ(
                classOf(KorrithAsyncPairInformationConverter::create(unit.get(), async.get())),
                r.async);
        } else {
            EXPECT_THROW(KorrithAsyncPairInformationConverter::create(unit.get(), async.get()),
                         MemoryAllocationError);
        }
        if (r.option != nullptr) {
            EXPECT_EQ(classOf(KorrithAsyncOptionConverter::create(unit.get(), &option, 1)),
                      r.option);
        } else {
            EXPECT_THROW(KorrithAsyncOptionConverter::create(unit.get(), &option, 1),
                         MemoryAllocationError);
        }
        EXPECT_EQ(classOf(ReferRvrfConverter::create(unit.get(), &paths)), r.refer);
        EXPECT_EQ(classOf(SetRvrfConverter::create(unit.get(), &partner, 0)), r.set);
        if (r.remote != nullptr) {
            EXPECT_EQ(classOf(RemoteDeviceInfoConverter::create(unit.get(), &device)), r.remote);
        } else {
            EXPECT_THROW(RemoteDeviceInfoConverter::create(unit.get(), &device),
                         MemoryAllocationError);
        }
    }
}

}  // namespace
