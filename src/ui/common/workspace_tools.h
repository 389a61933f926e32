#pragma once

#include "model/common/action_log.h"
#include "model/common/applied_matrices.h"
#include "model/common/chain.h"
#include "model/common/history.h"
#include "ui/common/workspace_window.h"

#include <algorithm>
#include <utility>

namespace common {

// "Nástroje" of a workspace: its way back `history`, its record of the matrices
// applied `applied` with `last` its last matrix, `restore` ("Obnovit původní")
// while `hasOriginal`, and `applyOwn`, which moves the figure by a matrix of the
// user's own (false without a figure) and is then logged to `logBaseName`;
// `chainKinds`, `centre` and `applyChain` for "Řetězec transformací".
template <typename Snapshot, typename Matrix, typename Figure>
WorkspaceTools ToolsOf(History<Snapshot>& history, const AppliedMatrices<Matrix, Figure>& applied, const Matrix& last,
                       void (*restore)(), bool (*hasOriginal)(), bool (*applyOwn)(const Matrix&), QString logBaseName,
                       const ChainKinds& chainKinds, std::array<double, 3> (*centre)(),
                       bool (*applyChain)(std::vector<Factor>))
{
    constexpr int n = AppliedMatrices<Matrix, Figure>::N;
    return {&history,
            restore,
            hasOriginal,
            [&applied] { return applied.CompositionText(); },
            [&applied] { return applied.CompositionLatex(); },
            n,
            [applyOwn, logBaseName = std::move(logBaseName)](const std::vector<double>& cells, const QString& logged) {
                Matrix m;
                std::copy(cells.begin(), cells.end(), m.cells.begin());
                if (applyOwn(m))
                    AppendLogLine(logBaseName, logged);
            },
            [&last] { return MakeFactor(QString(), last, n); },
            [&applied] { return applied.ReplayFactors(); },
            [&applied] { return applied.ActionMatrix(); },
            &chainKinds,
            centre,
            applyChain,
            nullptr,
            {},
            {},
            [&applied] { return MakeFactor(QString(), applied.SinceOriginal(), n); },
            {},
            {}};
}

} // namespace common
