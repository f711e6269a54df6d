// What an accepted entry writes into a field: the edits of one change, for the journal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "entry/field_spec.h"
#include "journal/apply_change.h"

namespace tarnwick {

inline constexpr std::int16_t kAllRecords = 0;

// Whether an entry the prompt took also fits the field: a number larger than the field's
// width holds (a signed word for two bytes) is refused like any entry out of range.
bool EntryFitsField(const FieldSpec& field, const std::string& entry);

// The edits that write entry into the field of HostFile's record (1 or more), or of every
// record wholly inside the file (kAllRecords; the native race only where it is amorphous).
// One record cut short by the end of the file stops with RunTimeError 100.
// on_record, when set, is told each record in turn. HostFile must be open.
std::vector<FieldEdit> FieldEdits(std::int16_t record_number, std::int16_t record_size,
                                  const FieldSpec& field, const std::string& entry,
                                  const ShowField& show,
                                  const std::function<void(std::int32_t record)>& on_record = {});

}  // namespace tarnwick
