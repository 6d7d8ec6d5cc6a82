#pragma once

#include "Models/DiskModels.h"

#include <QWidget>

namespace larkspire {

class ElidedLabel;

/// One APFS snapshot under its volume's row: a camera symbol and the name,
/// shortened in the middle when the row is too narrow for it.
class SnapshotRowView : public QWidget {
    Q_OBJECT
public:
    explicit SnapshotRowView(const APFSSnapshot &snapshot, QWidget *parent = nullptr);

    ElidedLabel *nameLabel() const { return m_name; }

private:
    ElidedLabel *m_name;
};

} // namespace larkspire
