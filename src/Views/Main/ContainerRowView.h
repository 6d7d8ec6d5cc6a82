#pragma once

#include "Models/DiskModels.h"

#include <QWidget>

class QLabel;

namespace larkspire {

/// The one-line label of an APFS container inside a disk section:
/// "APFS Container • disk5".
class ContainerRowView : public QWidget {
    Q_OBJECT
public:
    explicit ContainerRowView(const APFSContainer &container, QWidget *parent = nullptr);

    void setContainer(const APFSContainer &container);
    QLabel *titleLabel() const { return m_title; }

private:
    QLabel *m_title;
};

} // namespace larkspire
