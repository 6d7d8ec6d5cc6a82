#pragma once

#include "Models/DiskModels.h"

#include <QWidget>

class QLabel;

namespace larkspire {

/// One APFS snapshot under its volume's row: a camera symbol and the name.
class SnapshotRowView : public QWidget {
    Q_OBJECT
public:
    explicit SnapshotRowView(const APFSSnapshot &snapshot, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }

private:
    QLabel *m_name;
};

} // namespace larkspire
