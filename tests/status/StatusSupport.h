// What the status tests share: the simulated-array fixture with the API-log
// helpers, page-33 patches for the model profiles, and records compared whole
// with the first differing field named.
#ifndef BRELMOX_TESTS_STATUS_STATUSSUPPORT_H
#define BRELMOX_TESTS_STATUS_STATUSSUPPORT_H

#include "core/foundation/CallerText.h"
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/param/PageDispatch.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/unitapi/UnitApiFixture.h"

namespace statustest {

using Field = arraysim::ProfileOptions::Field;

// Bytes at a page-33 body offset, on every controller's page (ctl -1) or one.
inline Field at(std::size_t offset, const char *hexBytes, int ctl = -1) {
    // Braced initialisation follows Field's member order: offset, bytes, controller.
    return Field{offset, arraysim::hex(hexBytes), ctl};
}

// Whether page 30 has a page family in both header forms (the QV600 reads of
// page 30 fail without one).
inline bool hasPage30Family() {
    // Both lookups must succeed; a family found in only one header form counts as missing.
    return pagedispatch::findGroup1(0x30) != nullptr &&
           pagedispatch::findGroup2(0x30, 0) != nullptr;
}

// A profile of the model with page-33 patches.
inline arraysim::ProfileOptions profile(const std::string &model, std::vector<Field> fields = {}) {
    // Only the model and the page-33 patches are set; every other option keeps its default.
    arraysim::ProfileOptions o;
    o.model = model;
    // fields is taken by value, so moving it hands the caller's list over without a second copy.
    o.page33Fields = std::move(fields);
    return o;
}

// Where the fields of a record lie, to name the first one that differs.
struct FieldSpan {
    // The member path as STATUS_FIELD stringizes it, such as "b_info.micro", used as the label in
    // failure messages.
    const char *name;
    // offset and size give the field's byte range inside the record.
    std::size_t offset;
    std::size_t size;
};

// #f turns the member path into the name. sizeof does not evaluate its operand, so the member
// access through a null pointer only yields the member's size and is never dereferenced.
#define STATUS_FIELD(T, f)                                        \
    FieldSpan {                                                   \
#f, offsetof(T, f), sizeof(static_cast <T *>(nullptr)->f) \
    }

inline const std::vector<FieldSpan> &conditionFields() {
    // A function-local static is built once, on the first call, and lives for the rest of the
    // program, so the returned reference stays valid. The list order is the order in which
    // differing fields are reported.
    static const std::vector<FieldSpan> k = {
        STATUS_FIELD(UnitCondition, micro),
        STATUS_FIELD(UnitCondition, micro_pair),
        STATUS_FIELD(UnitCondition, max_slot),
        STATUS_FIELD(UnitCondition, cache),
        STATUS_FIELD(UnitCondition, cache2),
        STATUS_FIELD(UnitCondition, ps),
        STATUS_FIELD(UnitCondition, fan),
        STATUS_FIELD(UnitCondition, ac),
        STATUS_FIELD(UnitCondition, batt),
        STATUS_FIELD(UnitCondition, batt_bk),
        STATUS_FIELD(UnitCondition, optionBoard_2port),
        STATUS_FIELD(UnitCondition, ctl0_port),
        STATUS_FIELD(UnitCondition, ctl1_port),
        STATUS_FIELD(UnitCondition, ctl0_port_type),
        STATUS_FIELD(UnitCondition, ctl1_port_type),
        STATUS_FIELD(UnitCondition, connector),
        STATUS_FIELD(UnitCondition, device_type),
        STATUS_FIELD(UnitCondition, device_type_QV600_sub_code),
        STATUS_FIELD(UnitCondition, ctl0_flush),
        STATUS_FIELD(UnitCondition, ctl1_flush),
        STATUS_FIELD(UnitCondition, ctl0_ip),
        STATUS_FIELD(UnitCondition, ctl1_ip),
        STATUS_FIELD(UnitCondition, ctl0_subnet),
        STATUS_FIELD(UnitCondition, ctl1_subnet),
        STATUS_FIELD(UnitCondition, ctl0_gateway),
        STATUS_FIELD(UnitCondition, ctl1_gateway),
        STATUS_FIELD(UnitCondition, controller_condition),
        STATUS_FIELD(UnitCondition, enclosure),
        STATUS_FIELD(UnitCondition, loop),
        STATUS_FIELD(UnitCondition, serial),
        STATUS_FIELD(UnitCondition, add_info_index),
        STATUS_FIELD(UnitCondition, unit_count),
        STATUS_FIELD(UnitCondition, unit_type),
        STATUS_FIELD(UnitCondition, unit_type_sub_code),
        STATUS_FIELD(UnitCondition, unit_kind),
        STATUS_FIELD(UnitCondition, nnc),
        STATUS_FIELD(UnitCondition, nnc_parts),
        STATUS_FIELD(UnitCondition, function_revision),
        STATUS_FIELD(UnitCondition, ctl_num),
    };
    return k;
}

inline const std::vector<FieldSpan> &informationFields() {
    using U = UnitInformation;
    // The same kind of table for UnitInformation; the alias U shortens each nested path.
    static const std::vector<FieldSpan> k = {
        STATUS_FIELD(U, b_info.add_info_index),
        STATUS_FIELD(U, b_info.micro),
        STATUS_FIELD(U, b_info.next_road_micro),
        STATUS_FIELD(U, b_info.qv_type),
        STATUS_FIELD(U, b_info.device_type),
        STATUS_FIELD(U, b_info.device_type_QV600_sub_code),
        STATUS_FIELD(U, b_info.port_type),
        STATUS_FIELD(U, b_info.unit_conf),
        STATUS_FIELD(U, b_info.sup_rglevel),
        STATUS_FIELD(U, b_info.reserved1),
        STATUS_FIELD(U, b_info.reserved2),
        STATUS_FIELD(U, l_info.index),
        STATUS_FIELD(U, l_info.rg_count),
        STATUS_FIELD(U, l_info.lu_count),
        STATUS_FIELD(U, l_info.perm_count),
        STATUS_FIELD(U, l_info.cache_part_count),
        STATUS_FIELD(U, l_info.ext_bitmap),
        STATUS_FIELD(U, l_info.hg_count),
        STATUS_FIELD(U, l_info.reboot_time),
        STATUS_FIELD(U, l_info.replace_time),
        STATUS_FIELD(U, l_info.max_reboot_time),
        STATUS_FIELD(U, l_info.max_replace_time),
        STATUS_FIELD(U, l_info.iscsi_target_count),
        STATUS_FIELD(U, l_info.iscsi_initiator_count),
        STATUS_FIELD(U, l_info.iscsi_login_initiator_count),
        STATUS_FIELD(U, l_info.iscsi_chap_user_count),
        STATUS_FIELD(U, l_info.account_count),
        STATUS_FIELD(U, l_info.role_count),
        STATUS_FIELD(U, l_info.resource_count),
        STATUS_FIELD(U, l_info.reserve_lu_count),
        STATUS_FIELD(U, l_info.migration_pair_count),
        STATUS_FIELD(U, l_info.reserved),
        STATUS_FIELD(U, p_info.index),
        STATUS_FIELD(U, p_info.cache_count),
        STATUS_FIELD(U, p_info.ps_count),
        STATUS_FIELD(U, p_info.fan_count),
        STATUS_FIELD(U, p_info.ac_count),
        STATUS_FIELD(U, p_info.batt_count),
        STATUS_FIELD(U, p_info.battbk_count),
        STATUS_FIELD(U, p_info.hdd_hdu_count),
        STATUS_FIELD(U, p_info.hdd_unit_count),
        STATUS_FIELD(U, p_info.sp_count),
        STATUS_FIELD(U, p_info.enc_count),
        STATUS_FIELD(U, p_info.loop_count),
        STATUS_FIELD(U, p_info.port_count),
        STATUS_FIELD(U, p_info.unit_count),
        STATUS_FIELD(U, p_info.ps_unit_count),
        STATUS_FIELD(U, p_info.fan_unit_count),
        STATUS_FIELD(U, p_info.enc_unit_count),
        STATUS_FIELD(U, p_info.connector_count),
        STATUS_FIELD(U, p_info.nnc_count),
        STATUS_FIELD(U, p_info.nnc_dimm_count),
        STATUS_FIELD(U, p_info.nnc_ps_count),
        STATUS_FIELD(U, p_info.nnc_fan_count),
        STATUS_FIELD(U, p_info.nnc_connector_count),
        STATUS_FIELD(U, p_info.nnc_ext_slot_count),
        STATUS_FIELD(U, p_info.reserved),
    };
    return k;
}

#undef STATUS_FIELD

// Every byte of got equals want; each field that differs is reported by
// name with the byte offsets inside it.
template <class Record>
::testing::AssertionResult sameRecord(const Record &got, const Record &want,
                                      const std::vector<FieldSpan> &fields) {
    // The records are compared as raw bytes, so padding and unused text bytes count too.
    const auto *g = reinterpret_cast<const unsigned char *>(&got);
    const auto *w = reinterpret_cast<const unsigned char *>(&want);
    std::string diff;
    // Marks the bytes that belong to listed fields. Any byte left unmarked, whether padding or a
    // member missing from the list, is checked by the second loop instead.
    std::vector<bool> covered(sizeof(Record), false);
    for (const FieldSpan &f : fields) {
        for (std::size_t k = 0; k < f.size; ++k)
            covered[f.offset + k] = true;
        std::string bytes;
        for (std::size_t k = 0; k < f.size; ++k) {
            if (g[f.offset + k] != w[f.offset + k]) {
                char b[48];
                // k is the offset inside the field, not inside the record. A 4-byte field that
                // differs only in its third byte gives " [2] 01 want 00".
                std::snprintf(b, sizeof b, " [%zu] %02X want %02X", k, g[f.offset + k],
                              w[f.offset + k]);
                bytes += b;
                // Each entry is about 15 characters, so one field lists roughly 27 differing bytes
                // before " ..." ends its list. Other fields are still checked.
                if (bytes.size() > 400) {
                    bytes += " ...";
                    break;
                }
            }
        }
        // A field whose bytes all match adds nothing to the message.
        if (!bytes.empty())
            diff += std::string("\n  ") + f.name + ":" + bytes;
    }
    // Unmarked bytes are reported one by one with their record offset, with no cap.
    for (std::size_t k = 0; k < sizeof(Record); ++k) {
        if (!covered[k] && g[k] != w[k]) {
            char b[64];
            std::snprintf(b, sizeof b, "\n  padding byte %zu: %02X want %02X", k, g[k], w[k]);
            diff += b;
        }
    }
    // An empty diff means every byte of the two records is equal.
    if (diff.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "records differ:" << diff;
}

inline ::testing::AssertionResult sameCondition(const UnitCondition &got,
                                                const UnitCondition &want) {
    // Pairs UnitCondition with its field table, so tests call a single function.
    return sameRecord(got, want, conditionFields());
}

inline ::testing::AssertionResult sameInformation(const UnitInformation &got,
                                                  const UnitInformation &want) {
    // Pairs UnitInformation with its field table.
    return sameRecord(got, want, informationFields());
}

// The record every conversion starts from: 0xFF, both revisions cleared,
// add_info_index and unit_count 0.
inline UnitCondition startingCondition() {
    UnitCondition c;
    // Fills the record with 0xFF first, so every field not set below reads as all ones.
    std::memset(&c, 0xFF, sizeof c);
    // micro and micro_pair are the two revisions the comment above calls cleared.
    std::memset(c.micro, 0, sizeof c.micro);
    std::memset(c.micro_pair, 0, sizeof c.micro_pair);
    // These two are set after the fill, so they end at 0 rather than 0xFF.
    c.add_info_index = 0;
    c.unit_count = 0;
    return c;
}

// A text field written zero-padded.
template <std::size_t N>
void setText(char (&field)[N], const char *text) {
    // N is deduced from the array itself, so the size passed to copyText always matches the field.
    copyText(field, N, text);
}

// Bytes of a char table from a list of codes.
template <std::size_t N>
void setCodes(char (&field)[N], std::initializer_list<int> codes, std::size_t from = 0) {
    // Writes the codes at consecutive positions starting at from, each cast to char.
    std::size_t k = from;
    for (int c : codes)
        field[k++] = static_cast<char>(c);
}

// Adds only address() to UnitApiTest; address() reads the host of controller ctl from the base's
// sim_.
class StatusTest : public unitapitest::UnitApiTest {
  protected:
    // The dotted address of controller ctl's listener.
    std::string address(int ctl) const { return sim_.host(ctl); }
};

}  // namespace statustest

#endif
