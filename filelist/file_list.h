#ifndef BRINDLEWICK_FILELIST_FILE_LIST_H_
#define BRINDLEWICK_FILELIST_FILE_LIST_H_

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>

namespace brindlewick {

// The ordered list of source paths that the next run processes, as the
// model of the window's list: one column, one path a row, shown exactly as
// it was added. Indexes are 1-based; duplicates are allowed; the order
// changes only by exchanges and removals. The list owns the selection
// model that its view shows, so that it can tell the selected item.
class FileList : public QAbstractListModel {
 public:
  explicit FileList(QObject* parent = nullptr);

  // Adds path at the end, unchecked; the selection stays as it is.
  void AppendPath(const QString& path);
  // Adds paths at the end in one step, as many AppendPath calls would.
  void AppendPaths(const QStringList& paths);
  int Count() const;
  // The path at index, 1 to Count(). Throws std::out_of_range otherwise.
  QString PathAt(int index) const;
  // Removes the item at index, 1 to Count(); later items move up by one.
  // Throws std::out_of_range for any other index.
  void RemoveAt(int index);
  void Clear();
  // The index of the selected item, 0 when none is selected.
  int SelectedIndex() const;
  // Selects the item at index, 1 to Count(), alone.
  void Select(int index);
  // Exchanges the paths of the items at two indexes, 1 to Count().
  void ExchangePaths(int first, int second);

  QItemSelectionModel* Selection() { return &selection_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role = Qt::EditRole) override;

 private:
  void CheckIndex(int index) const;

  QStringList paths_;
  QString column_title_;
  QItemSelectionModel selection_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_FILE_LIST_H_
