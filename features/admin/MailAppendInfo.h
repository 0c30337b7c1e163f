// The mail append texts of the units, kept in the home directory's "mailinf":
// a byte stream of records, each the unit name and its text, both ended by a
// NUL. Only units with a text are stored. Callers hold lock 5 while a
// converter loads and writes the file.
#ifndef BRELMOX_FEATURES_ADMIN_MAILAPPENDINFO_H
#define BRELMOX_FEATURES_ADMIN_MAILAPPENDINFO_H

#include <vector>

class MailAppendInfoConverter {
  public:
    static constexpr int kFieldSize = 65;  // at most 64 characters and a NUL
    static constexpr int kGrowth = 1024;   // first capacity; each growth doubles it

    struct Entry {
        char unit[kFieldSize];
        char text[kFieldSize];
    };

    MailAppendInfoConverter() = default;

    // Loads "mailinf" (created empty when missing). 0; 268 no home directory;
    // 2566 the file cannot be opened or created; 2567 bad content (a field of
    // 65 bytes or more, a cut record, an empty text). Any failure empties the
    // table.
    int readConfigFile();
    // Replaces "mailinf" with every entry whose text is not empty. 0; 268;
    // 2566 the file cannot be created; 265 a write error.
    int writeConfigFile();

    // The index of the unit (compared exactly, at most 64 characters), or -1.
    int getMailAppendInfo(const char *unit) const;
    // The unit's text into text (65 bytes), empty when it has none. 0.
    int getMailAppendInfo(const char *unit, char *text) const;
    // Sets the unit's text (each cut to 64 characters); an empty text for an
    // absent unit changes nothing. 0.
    int setMailAppendInfo(const char *unit, const char *text);
    // True when the last setMailAppendInfo changed the table.
    bool changed() const { return changed_; }

    int getCount() const { return static_cast<int>(entries_.size()); }
    int getCapacity() const { return capacity_; }

  private:
    // Doubles the capacity (kGrowth entries the first time).
    void expandInfosArea();

    std::vector<Entry> entries_;
    int capacity_ = 0;
    bool changed_ = false;
};

#endif
