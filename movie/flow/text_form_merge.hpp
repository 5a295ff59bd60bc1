// SPDX-License-Identifier: GPL-3.0-or-later
// Saving without losing what another copy of the game saved meanwhile. Two copies started from one folder
// each load the same names and tables and each write theirs at close; written as they are, the last to close
// would wipe the other's new scores. So a save merges: it takes the text forms on disk as they are now and
// applies to them this run's own changes since it loaded (or last saved), and nothing else:
// - every table entry this run made: an entry of the current tables that the loaded tables do not hold (as a
//   name and score pair, counted with repeats), entered into the same table of the disk's tables as a new
//   score is entered, in front of equal scores, the best rank last so that the order among this run's own
//   equal scores stays as it was;
// - every name this run added: a name of the current name memory that the loaded one does not hold, put in
//   front as a new name is, the oldest first so that the newest ends in front.
// Entries that this run saw fall out of its own tables are not removed from the disk's: they fall out there
// too when this run's better entries go in, and only then.
#pragma once

#include <string>

namespace flow {

// The movie's two text forms, vNS and vTS.
struct TextForms {
    std::string names;
    std::string scores;

    bool operator==(const TextForms&) const = default;
};

// The disk's text forms with this run's changes from `loaded` to `current` applied.
TextForms mergeOwnChanges(const TextForms& loaded, const TextForms& current, const TextForms& onDisk);

} // namespace flow
