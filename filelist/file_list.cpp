/*
 * A one-column Qt list model of path strings. Its public methods take 1-based indices, checked by
 * CheckIndex against 1 through Count. The model overrides use Qt's 0-based rows, so each public
 * method subtracts one before touching paths_ or the model. Every change is wrapped in the
 * matching begin and end calls or signals, so that views and the selection model stay in step. The
 * header title is held apart from the paths and set through setHeaderData.
 */
#include "filelist/file_list.h"

#include <stdexcept>

namespace brindlewick {

FileList::FileList(QObject* parent) : QAbstractListModel(parent), selection_(this) {}

void FileList::AppendPath(const QString& path) { AppendPaths({path}); }

void FileList::AppendPaths(const QStringList& paths) {
  // Returning early matters, because an empty list would pass beginInsertRows a last row before
  // its first.
  if (paths.isEmpty()) return;
  // The row range is inclusive: with 3 paths held, appending 2 announces rows 3 to 4 before they
  // exist.
  beginInsertRows(QModelIndex(), Count(), Count() + static_cast<int>(paths.size()) - 1);
  paths_.append(paths);
  endInsertRows();
}

int FileList::Count() const { return static_cast<int>(paths_.size()); }

void FileList::CheckIndex(int index) const {
  // Index 0 is rejected because SelectedIndex uses it to mean that nothing is selected.
  if (index < 1 || index > Count()) {
    throw std::out_of_range("Invalid list index " + std::to_string(index) + ": the list holds " +
                            std::to_string(Count()) + " items.");
  }
}

QString FileList::PathAt(int index) const {
  CheckIndex(index);
  return paths_[index - 1];
}

void FileList::RemoveAt(int index) {
  CheckIndex(index);
  beginRemoveRows(QModelIndex(), index - 1, index - 1);
  paths_.removeAt(index - 1);
  endRemoveRows();
}

void FileList::Clear() {
  // A reset lets views discard all rows at once instead of being told about each removal.
  beginResetModel();
  paths_.clear();
  endResetModel();
}

int FileList::SelectedIndex() const {
  const QModelIndexList selected = selection_.selectedRows();
  // Only the first selected row counts, converted to 1-based.
  return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

void FileList::Select(int index) {
  CheckIndex(index);
  // ClearAndSelect drops any earlier selection, so exactly this row ends up selected and current.
  selection_.setCurrentIndex(this->index(index - 1), QItemSelectionModel::ClearAndSelect);
}

void FileList::ExchangePaths(int first, int second) {
  CheckIndex(first);
  CheckIndex(second);
  paths_.swapItemsAt(first - 1, second - 1);
  for (const int changed : {first, second}) {
    emit dataChanged(index(changed - 1), index(changed - 1), {Qt::DisplayRole});
  }
}

// A valid parent asks for child rows, and a flat list has none.
int FileList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant FileList::data(const QModelIndex& index, int role) const {
  // A row past the end yields an empty value instead of reading outside paths_.
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole) return paths_[index.row()];
  return {};
}

QVariant FileList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    return column_title_;
  }
  return {};
}

bool FileList::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                             int role) {
  // Only the single horizontal section 0 holds a title; anything else is refused with false.
  if (section != 0 || orientation != Qt::Horizontal) return false;
  if (role != Qt::EditRole && role != Qt::DisplayRole) return false;
  column_title_ = value.toString();
  emit headerDataChanged(orientation, 0, 0);
  return true;
}

}  // namespace brindlewick
