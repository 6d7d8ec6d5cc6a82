#pragma once

#include "Models/DiskModels.h"

#include <QWidget>

namespace larkspire {

class ElidedLabel;

/// The one-line label of an APFS container inside a disk section:
/// "APFS Container • disk5", shortened when the row is too narrow for it.
class ContainerRowView : public QWidget {
    Q_OBJECT
public:
    explicit ContainerRowView(const APFSContainer &container, QWidget *parent = nullptr);

    void setContainer(const APFSContainer &container);
    ElidedLabel *titleLabel() const { return m_title; }

private:
    ElidedLabel *m_title;
};

} // namespace larkspire
