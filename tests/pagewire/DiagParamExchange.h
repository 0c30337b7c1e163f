// A diagnostic exchange for the end-to-end page tests: a converter whose send
// page of each piece a test makes, run through Unit::diagnostic against the
// simulated array of the shared fixture, with the (joined) reply handed to
// the test before the driver deletes it.
#ifndef BRELMOX_TESTS_PAGEWIRE_DIAGPARAMEXCHANGE_H
#define BRELMOX_TESTS_PAGEWIRE_DIAGPARAMEXCHANGE_H

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/param/DiagParam.h"
#include "core/param/DiagnosticConverter.h"
#include "sim/DiagPages.h"
#include "tests/pagewire/PageWire.h"

namespace pagewire {

class DiagExchange : public DiagnosticConverter {
  public:
    // make(piece, revision): the send page of piece (the revision of the
    // controller asked); look: the reply page, once all pieces are joined.
    using Make = std::function<DiagParam *(int piece, const char *revision)>;
    using Look = std::function<void(DiagParam &)>;

    DiagExchange(int code, Make make, Look look, int pieces = 1)
        : DiagnosticConverter(code),
          make_(std::move(make)),
          look_(std::move(look)),
          pieces_(pieces) {}

    DiagParam *getSendDiag() override { return getSendDiag(0); }
    DiagParam *getSendDiag(int i) override { return make_(i, getMicroRevision()); }
    int getSeparateCount() override { return pieces_; }
    int paramToStruct(DiagParam *page) override {
        ++calls;
        if (page != nullptr) {
            type = &typeid(*page);
            size = page->getSize();
            look_(*page);
        }
        return 0;
    }

    int calls = 0;
    const std::type_info *type = &typeid(void);  // of the reply page
    int size = -1;                               // of the reply page

  private:
    Make make_;
    Look look_;
    int pieces_;
};

// The fixture: an array of a model profile and an initialised unit on it.
class DiagWireTest : public WireTest {
  protected:
    // Starts the model's array (both controllers running revision, "" the
    // model's own) and makes the unit.
    void start(const std::string &model, const std::string &revision = "") {
        WireStart s;
        s.revision = revision;
        s.writeLanConf = false;
        startWire(model, s);
        if (HasFatalFailure()) {
            return;
        }
        if (sim_.qvType() == QV_TYPE_QV700) {
            // QV700 controllers end a dialogue with its status: the two
            // dialogues of a diagnostic exchange need it.
            sim_->setFunctionFlags(-1, arraysim::kFnNo38);
        }
        if (sim_.qvType() == QV_TYPE_VU350) {
            // The microprogram check refuses VU350 arrays: the unit only
            // learns the revision the pages are chosen by.
            unit_->setMicro(revision.empty() ? "0356/A" : revision.c_str());
        } else {
            ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        }
        clear();
    }

    // Runs the exchange on controller 0; its result.
    int run(DiagExchange &x) { return unit_->diagnostic(&x, 0); }

    // The SEND DIAGNOSTIC pages controller 0 received, as hex.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : commands(0, 0x1D)) {
            out.push_back(arraysim::toHex(d.dataOut));
        }
        return out;
    }
};

}  // namespace pagewire

#endif
