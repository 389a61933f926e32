#pragma once

#include "model/common/composition.h"
#include "model/common/errors.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace common {

// What a matrix is made of, made when asked for: building the names of the
// factors costs more than composing them, and most matrices are never explained.
using FactorsMaker = std::function<std::vector<Factor>()>;

// What a workspace keeps of the matrices it applied to its figure, beside its
// last matrix: what that matrix is made of ("Složení transformace"), the product
// of every matrix applied since the original, and the figure as it was before
// the last matrix moved it ("Přehrát"). `Matrix` is a 3 x 3 or 4 x 4 matrix with
// its cells row by row. A plain value: a snapshot of the way back holds a copy.
template <typename Matrix, typename Figure>
class AppliedMatrices {
public:
    static constexpr int N = std::tuple_size_v<decltype(Matrix::cells)> == 9 ? 3 : 4;
    static_assert(std::size_t(N * N) == std::tuple_size_v<decltype(Matrix::cells)>);
    // The workspace's identity and product (`product(a, b)` applies a first), kept
    // once beside the workspace's record: a snapshot holds only where they are.
    struct Algebra {
        Matrix identity;
        Matrix (*product)(const Matrix& a, const Matrix& b);
    };

    explicit AppliedMatrices(const Algebra& algebra) : algebra_(&algebra), since_(algebra.identity) {}

    // The matrix about to be applied is made of these factors (a press, a step, a
    // matrix of the user's own); a matrix applied without them is "Matice".
    void Composing(FactorsMaker factors) { applying_ = std::move(factors); }
    void Composing(const QString& name, const Matrix& m)
    {
        applying_ = [name, m] { return std::vector<Factor>{MakeFactor(name, m, N)}; };
    }
    // Forgets what Composing said, for a matrix that was not applied.
    void Refused() { applying_ = nullptr; }
    // Moves `figure` (none: nothing to move) by `last`, made of what Composing
    // said. A result that would not be finite is refused whole: the figure stays,
    // `last` becomes `before` again and RangeError is raised.
    void Apply(Figure* figure, Matrix& last, const Matrix& before)
    {
        auto unmoved = figure ? std::make_shared<const Figure>(*figure) : nullptr;
        if (figure && !figure->Transform(last)) {
            last = before;
            Refused();
            throw RangeError();
        }
        before_ = std::move(unmoved);
        factors_ = applying_ ? std::move(applying_) : FactorsMaker([last] {
            return std::vector<Factor>{MakeFactor(QStringLiteral("Matice"), last, N)};
        });
        applying_ = nullptr;
        since_ = algebra_->product(since_, last);
    }
    // "Vlastní matice": `m` becomes `last` and moves `figure`, as one command of the
    // way back (`Command`), after which `changed` announces it; false, and nothing
    // done, without a figure.
    template <typename Command>
    bool ApplyOwn(Figure* figure, Matrix& last, const Matrix& m, void (*changed)())
    {
        if (!figure)
            return false;
        const Command command;
        const Matrix before = last;
        last = m;
        Composing(QStringLiteral("Vlastní matice"), m);
        Apply(figure, last, before);
        changed();
        return true;
    }
    // The figure is the original again ("Obnovit původní"), the identity its last matrix.
    void Restored(const Figure& original)
    {
        factors_ = [identity = algebra_->identity] {
            return std::vector<Factor>{MakeFactor(QStringLiteral("Návrat k původnímu tvaru"), identity, N)};
        };
        since_ = algebra_->identity;
        before_ = std::make_shared<const Figure>(original);
    }
    // A new original (closed, loaded) or none: nothing applied to it yet.
    void NewOriginal()
    {
        since_ = algebra_->identity;
        before_.reset();
    }
    // The figure shown was not made by a matrix (cleared, discarded, loaded).
    void NotMoved() { before_.reset(); }
    // Back to a workspace as it starts.
    void Clear()
    {
        factors_ = nullptr;
        applying_ = nullptr;
        NewOriginal();
    }

    const Matrix& SinceOriginal() const { return since_; }
    const std::shared_ptr<const Figure>& BeforeLast() const { return before_; }

    // "Složení transformace" with `last` the last matrix.
    QStringList CompositionText(const Matrix& last) const
    {
        return common::CompositionText(factors_ ? factors_() : std::vector<Factor>{}, MakeFactor(QString(), last, N),
                                       MakeFactor(QString(), since_, N));
    }
    // The factors and `last` as a LaTeX equation.
    QString CompositionLatex(const Matrix& last) const
    {
        return common::CompositionLatex(factors_ ? factors_() : std::vector<Factor>{}, MakeFactor(QString(), last, N));
    }
    // What "Přehrát" replays: the factors of the last matrix, or none without a
    // figure before it (which is kept only while there is a figure).
    std::vector<Factor> ReplayFactors() const
    {
        if (!before_ || !factors_)
            return {};
        return factors_();
    }

private:
    const Algebra* algebra_;
    FactorsMaker factors_;
    FactorsMaker applying_;
    Matrix since_;
    std::shared_ptr<const Figure> before_;
};

} // namespace common
