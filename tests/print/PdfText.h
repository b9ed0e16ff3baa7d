#pragma once
// A PDF file read back with the poppler tools, as a reader of the file would see it.

#include <QProcess>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <vector>

namespace lumenta::test {

inline std::string runTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(tool.toStdString() + " failed: " + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput().toStdString();
}

// `pdftotext -layout`, of one page when `page` > 0.
inline std::string pdfText(const std::string& path, int page = 0) {
    QStringList args = {"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << QString::fromStdString(path) << "-";
    return runTool("pdftotext", args);
}

inline int pdfPages(const std::string& path) {
    const std::string info = runTool("pdfinfo", {QString::fromStdString(path)});
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos) throw std::runtime_error("no page count in " + info);
    return std::stoi(info.substr(at + 6));
}

// The text of every page, page 1 first.
inline std::vector<std::string> pdfPageTexts(const std::string& path) {
    std::vector<std::string> out;
    const int n = pdfPages(path);
    for (int p = 1; p <= n; ++p)
        out.push_back(pdfText(path, p));
    return out;
}

}  // namespace lumenta::test
