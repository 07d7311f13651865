// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures a newer default book ships, brought into a user's copy of
// it at start. The copy keeps a record (shipped.txt) of the shipped
// pictures it has seen, so that one the user took out never comes back.
#include <string>
#include <vector>

inline constexpr const char* kShippedRecordFile = "shipped.txt";

struct ShippedMerge {
  std::vector<std::string> added;  // the names appended to the copy's list
  // One line for the user when something was added or could not be, else
  // empty.
  std::string note;
};

// Appends to the copy's list each picture of `shipped` (by file name) that
// the copy has neither in its list nor in its record, with its picture,
// description and demonstration; nothing else of the copy changes. All or
// none: when they do not fit in the copy's list, none is added and the note
// says so (they come at a later start, once there is room). A copy without
// a record takes the shipped pictures it holds as the ones seen. False with
// `error` when the copy could not be changed; it then stays as it was.
bool MergeShippedPictures(const std::string& copy, const std::string& shipped, ShippedMerge* merge,
                          std::string* error);

// The record of a fresh copy of `shipped`: every shipped picture seen.
bool RecordShippedPictures(const std::string& copy, const std::string& shipped, std::string* error);
