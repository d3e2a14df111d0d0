/*
 * Items are taken from one text by a position that only moves forward, each call leaving it where
 * the next item starts. The list holds a view, so the text must outlive it.
 */
#include "shared/data_list.h"

#include "shared/failure.h"

namespace vartola {

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}
}  // namespace

Text DataList::ReadData() {
  while (pos_ < lines_.size() && (IsBlank(lines_[pos_]) || lines_[pos_] == '\r')) ++pos_;
  if (pos_ >= lines_.size()) Fail(Error::OutOfData);

  Text item;
  if (lines_[pos_] == '"') {
    ++pos_;
    // A comma inside quotes belongs to the item: "a,b",c gives a,b and then c.
    while (pos_ < lines_.size() && lines_[pos_] != '"' && !IsLineEnd(lines_[pos_])) {
      item += lines_[pos_++];
    }
    if (pos_ < lines_.size() && lines_[pos_] == '"') ++pos_;
    while (pos_ < lines_.size() && (lines_[pos_] == ' ' || lines_[pos_] == '\t')) ++pos_;
  } else {
    // May stop at once: a,,b yields an empty middle item.
    while (pos_ < lines_.size() && lines_[pos_] != ',' && !IsLineEnd(lines_[pos_])) {
      item += lines_[pos_++];
    }
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  }
  // A comma ends this item; a line end moves on to the next line's items.
  if (pos_ < lines_.size() && lines_[pos_] == ',') ++pos_;
  return item;
}

}  // namespace vartola
